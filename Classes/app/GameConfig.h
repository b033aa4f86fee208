// The compiled-in settings of the game, and the few switches that start-up, the server or the GM console flip.
#pragma once

#include <string_view>

// How a floating damage number moves. Scales are in percent and are drawn from [minimum, maximum); times are seconds.
struct HurtConfig {
    int jitterX;
    int jitterY;
    int startScaleMin;
    int startScaleMax;
    float delay;
    int endScaleMin;
    int endScaleMax;
    float scaleTime;
    float riseDistance;
    float riseTime;
};

class GameConfig {
public:
    static constexpr int kStartScene = 20;
    static constexpr const char* kDefaultFont = "font/font.ttf";
    static constexpr int kDefaultFontSize = 26;
    static constexpr float kDefaultFontScale = 0.7f;
    static constexpr float kEffectsScale = 2.5f;

    static constexpr float FPS = 0.02f; // seconds a frame
    static inline bool DisplayFPS = false;
    // Set on a device with little memory: interface atlases are 16-bit and the town's effects are not preloaded.
    static inline bool LowResUI = false;
    // A frame that is missing from the atlases gets a placeholder and is not looked for as a loose file.
    static constexpr bool InGame = true;
    // The access key sent at login is the account service's, not the account id.
    static inline bool VORNIK_AUTH = true;
    static inline bool isOpenStarRating = true;
    // Skills also hit the caster's own side.
    static inline bool TEAM_FIGHT = false;
    static inline int AI_GroupID = 31;
    static inline bool AI_Log = false;
    // Outlines attack boxes, hit boxes and masks.
    static inline bool DrawRect = false;

    static constexpr HurtConfig NormalHurtConfig{20, 20, 200, 300, 0.08f, 120, 150, 0.4f, 150.0f, 0.5f};
    static constexpr HurtConfig CritHurtConfig{20, 20, 150, 200, 0.05f, 120, 150, 0.3f, 100.0f, 0.25f};

    // The scale at which the battle effect of that resource path is drawn.
    static constexpr float getEffectScale(std::string_view path) {
        return path.find("effects/") != std::string_view::npos ? 1.0f : kEffectsScale;
    }
};
