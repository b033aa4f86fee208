// What a sweep has brought, revealed one fight after the other. It opens before the request goes out, and cannot be
// closed until the last line shows.
#pragma once

#include "game/common/GameWindow.h"

#include <vector>

class ScrollView;
struct CDatasetDrop_rateData;
struct EventAreaSweep;

class GameSweep : public GameWindow {
public:
    GameSweep();

    bool onBackKeyClose() override;

private:
    struct Line {
        Views views;
        std::vector<View*> rewardFrames;
    };

    void onSwept(const EventAreaSweep& result);
    void addLine(int experience, const CDatasetDrop_rateData* drop);
    void showLine(int index);
    void showRewards(int index);
    void scrollToEnd();
    void allowClosing();
    void finish();

    ScrollView* m_scroll;
    std::vector<Line> m_lines;
};
