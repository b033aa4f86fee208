// Which pictures of the sample content are drawn words, such as a window's title or a city's name: a player reads them
// as texts, so they are held to what texts are held to.
#pragma once

#include <string_view>

bool isPictureOfWords(std::string_view picture);
