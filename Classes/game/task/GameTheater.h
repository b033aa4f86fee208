// Plays a story scene: one line for each tap, beside its speaker's portrait.
#pragma once

#include "game/common/GameWindow.h"

#include <deque>
#include <string>

struct CDatasetPerformerData;

class GameTheater : public GameWindow {
public:
    GameTheater();

    // Its lines follow those that are still to come.
    void setTheaterId(int id);
    void onClick(View*) override { updateText(); }

    static std::string replaceHeroName(std::string text);

private:
    void updatePerformerData(int theatreId);
    bool checkTheaterEnd() const { return m_pendingLines.empty(); }
    void updateText();
    void updateView(const CDatasetPerformerData& row);
    void showHalfBody(const CDatasetPerformerData& row);
    void finish();
    void resetData();

    std::deque<const CDatasetPerformerData*> m_pendingLines;
    int m_theatreId = 0;
};
