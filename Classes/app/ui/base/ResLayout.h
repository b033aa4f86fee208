// The table that turns a layout id into the path of its XML file.
#pragma once

#include <unordered_map>

class ResLayout {
public:
    static void init();
    /// Null for an id that is not in the table.
    static const char* getResNameByID(int id);

private:
    static std::unordered_map<int, const char*> m_map;
};
