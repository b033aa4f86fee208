/*
 * Gathers the paths of kind "word" from the features' picture lists on the first question, and
 * answers later ones from the same set.
 */
#include "tests/support/WordPictures.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

// Each line of a feature's picture list is a path, a kind and the kind's arguments.
std::set<std::string, std::less<>> readWordPictures() {
    std::set<std::string, std::less<>> words;
    for (const auto& feature : std::filesystem::directory_iterator(QUELMARCH_CONTENT_SOURCES)) {
        // Where there is no such list, the stream fails to open and the loop below reads nothing.
        std::ifstream list(feature.path() / "pictures.txt");
        for (std::string line; std::getline(list, line);) {
            std::istringstream fields(line);
            std::string path;
            std::string kind;
            // A comment such as "# word list" would parse as the path "#" of kind "word", hence
            // the test for '#'.
            if (fields >> path >> kind && !path.starts_with('#') && kind == "word")
                words.insert(path);
        }
    }
    return words;
}

} // namespace

bool isPictureOfWords(std::string_view picture) {
    static const std::set<std::string, std::less<>> words = readWordPictures();
    return words.contains(picture);
}
