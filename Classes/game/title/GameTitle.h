// The title window: on the left the titles that the hero holds, or all of them in a section for each type; on the right
// the chosen one, with the button that puts it on or takes it off.
#pragma once

#include "engine/core/RefPtr.h"
#include "game/common/GameWindow.h"
#include "game/common/ModuleResInfo.h"

#include <string>
#include <string_view>
#include <vector>

class TitleListAdapter;
struct CDatasetTitleData;

class GameTitle : public GameWindow {
public:
    enum ViewId {
        kClose = 10,
        kSource = 21,
        kBonuses = 22,
        kDescription = 23,
        kBadge = 24,
        kObtainedMark = 25,
        kExpiry = 26,
        kSet = 27,
        kRemove = 28,
        kMissingMark = 29,
        kObtainedList = 30,
        kSections = 31,
        kSourceHeading = 32,
        kBonusHeading = 33,
        kExpiryHeading = 34,
        kFirstBonus = 41,
        kNoBonus = 50,
        kBadgeStage = 60,
        kObtainedTab = 101,
        kAllTab = 102,
    };

    // The views of a type's section.
    static constexpr int toggleOf(int type) { return type * 1000; }
    static constexpr int countOf(int type) { return toggleOf(type) + 3; }
    static constexpr int listOf(int type) { return toggleOf(type) + 4; }

    // "20301231T235959" reads "2030-12-31 23:59:59". Empty for a text of another form.
    static std::string formatFixedExpiry(std::string_view text);

    GameTitle();
    ~GameTitle() override;

private:
    TitleListAdapter& adapterOf(int type) const;
    void addList(int type);

    void showTab(ViewId tab) const;
    void showObtained();
    void showAll();
    void toggleSection(int type);
    void showSections() const;
    void onTitlesChanged();

    // Without such a title the pane is emptied if `clear`, and otherwise stays.
    void updateRightPane(int titleId, bool clear);
    void showTitle(const CDatasetTitleData& row);
    void clearRightPane() const;
    void showBadge(int titleId) const;
    void showBonuses(const CDatasetTitleData& row) const;
    void showButtons(bool obtained, bool worn) const;
    void wear(int titleId) const;

    std::vector<engine::RefPtr<TitleListAdapter>> m_adapters; // by type
    int m_expandedType = 0;
    int m_shownTitleId = 0;
    ModuleResInfo m_currencyBar{root()};
};
