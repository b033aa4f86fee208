// Rows of what leads a player through the game: story scenes, the guide, unlocked windows, tips and activities.
#pragma once

#include "data/Row.h"

#include <string>

enum ETaskTriggerType : int {
    kTriggerScreen = 1,
    kTriggerNpc,
    kTriggerMonster,
    kTriggerAccept,
    kTriggerFinish,
    kTriggerScreenWithoutTask,
};

// A prompt leaves the monsters free; an action holds them. A wait shows nothing and swallows every touch.
enum class GuideStepKind { Story = 1, Prompt, Action, Wait };

enum class UnlockKind { LevelInGuide = 1, LevelAfterGuide, MainTask };

enum class UnlockFlag { None = 0, Guided = 1, SilentForVip = 10 };

enum class ActivityType { Shop = 1, Portal, Tasks, DailyTasks, Tower, Expedition };

/// A story scene.
struct CDatasetTheatreData : Row {
    RowId<CDatasetTask_base_defineData> taskId = 0;
    ETaskTriggerType trigger{};
    int triggerValue = 0; // The screen, NPC or monster.

    int groupKey() const { return taskId; }
};

/// One line of a story scene. "%name" in the speaker or the line stands for the hero's name.
struct CDatasetPerformerData : Row {
    int theatreId = 0;
    OptionalText portrait; // None: the hero's.
    int onRight = 0;
    std::string speaker;
    std::string line;

    int groupKey() const { return theatreId; }
};

struct CDatasetNewbie_guideData : Row {
    int resumeStepId = 0; // Above 0: this step is a save point, and the guide restarts from that one.
    std::string screenName;
    OptionalText shadeColor; // AARRGGBB.
    GuideStepKind kind{};
    int theatreId = 0;
    OptionalText stencils;
    OptionalText gestures;
    OptionalText arrows;
    OptionalText arrowTexts;
    OptionalText promptTexts;
    OptionalText skipButtons;
    OptionalText events; // Names, separated by ";".
};

struct CDatasetModule_toggleData : Row {
    int threshold = 0; // A hero level or a main task, by the kind.
    std::string title;
    std::string description;
    std::string slots; // "position|MODULE_NAME", separated by ";".
    std::string moduleName;
    std::string icon;
    UnlockKind kind{};
    UnlockFlag flag{};
};

/// Tips for the first visit to a window. Pages are separated by "{next}".
struct CDatasetCfg_firstplayData : Row {
    std::string trigger; // "MODULE_NAME|value".
    std::string promptPages;
    std::string geniusPages;
};

struct CDatasetActivityData : Row {
    std::string name;
    std::string subtitle;
    ActivityType type{};
    int targetId = 0; // The shop or the portal.
    int requiredLevel = 0;
    std::string note;
    std::string description;
    std::string iconFile;
    std::string iconFolder;
    OptionalText startTime; // "%Y-%m-%d %X" in server time, as is the end.
    OptionalText endTime;

    std::string iconPath() const { return iconFolder + iconFile; }
};
