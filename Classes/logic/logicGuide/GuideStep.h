// One step of the newbie guide: a row of the guide table, and whether the screen that it belongs to is present.
#pragma once

struct CDatasetNewbie_guideData;

class GuideStep {
public:
    explicit GuideStep(const CDatasetNewbie_guideData* row);

    // Never null once constructed: a step without a row is refused at construction.
    const CDatasetNewbie_guideData* getRow() const { return m_row; }
    bool isValid() const { return m_row != nullptr; }
    int getStepId() const;
    bool isStory() const;

    // Fires the step's guide events, then plays its story or lays it over the screen.
    void show() const;

    bool finished = false;
    bool registered = false;

private:
    const CDatasetNewbie_guideData* m_row;
};
