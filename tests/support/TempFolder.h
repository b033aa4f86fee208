// A fresh folder that is removed, with all in it, when the object goes.
#pragma once

#include <string>
#include <string_view>

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The absolute path of `name` in the folder, or the folder's own, ending in "/".
    std::string path(std::string_view name = {}) const;

    // Writes a file, making its folders first, and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;

    // Removes every folder that is still there, for a process that ends without its destructors.
    static void removeAll();

private:
    std::string m_path;
};
