// The layout tags of the game's own views, on top of the toolkit's.
#pragma once

#include "app/ui/base/LayoutParser.h"

class RPGParser : public LayoutParser {
public:
    RPGParser();
};
