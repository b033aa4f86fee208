// Rows of display texts, masked words, name parts, console commands, emotions and sounds.
#pragma once

#include "data/Row.h"
#include "data/records/CommonRecords.h"

#include <array>
#include <string>

enum class NamePartKind { MaleFirst = 1, FemaleFirst, Last };

struct CDatasetClient_strData : Row {
    std::string text;
};

struct CDatasetSys_tips_textData : Row {
    std::string text;
};

/// A tip for the loading screen.
struct CDatasetSys_tipsData : Row {
    IntRange levels;
    std::string text;
};

struct CDatasetMask_wordData : Row {
    std::string word; // In lower case, or it never matches.
};

/// A part of a suggested name. Any kind but the two first ones counts as Last.
struct CDatasetNameData : Row {
    NamePartKind kind{};
    std::string text;
};

struct CDatasetGmData : Row {
    int unused2 = 0;
    std::string name;
    std::string description;
    std::array<std::string, 4> paramCaptions{};
};

struct CDatasetRes_emotionData : Row {
    std::string code; // Follows a "/" in a chat text.
    std::string image;
};

struct CDatasetRes_soundData : Row {
    int unused2 = 0;
    float replaySeconds = 0; // Must pass before the effect plays again.
    std::string file;
    std::string folder; // Without a closing "/".
    int loop = 0;       // 1: loops.

    std::string path() const { return folder + '/' + file; }
};

struct CDatasetUrlData : Row {
    std::string unused2;
};

struct CDatasetResourceData : Row {
    std::array<int, 2> unused2{};
};
