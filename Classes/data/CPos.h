// Three whole numbers that a table writes as "x,y,z".
#pragma once

#include <string_view>

struct CPos {
    CPos() = default;
    /// What does not scan, and all after it, stays 0.
    explicit CPos(std::string_view text);

    bool IsValid() const { return x != 0 && y != 0 && z != 0; }

    int x = 0;
    int y = 0;
    int z = 0;
};
