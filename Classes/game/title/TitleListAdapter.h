// One list of the title window: the titles that the hero holds, or all titles of one type with the held ones first.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "logic/logicTitle/LogicTitle.h"

#include <vector>

class TitleListAdapter : public ListAdapter {
public:
    static constexpr int kObtained = 0;

    // A TitleType, or kObtained. The focus starts on the worn title.
    explicit TitleListAdapter(int type);

    int getCount() override { return static_cast<int>(m_entries.size()); }
    View* getView(GameContext* context, View* convertView, int position) override;

    void rebuild();
    void setFocus(int position);
    // 0 when there is none.
    int getFocusTitleId() const;

private:
    const NS_Title::stTitleEx* at(int position) const;

    int m_type;
    std::vector<NS_Title::stTitleEx> m_entries;
    int m_focus = 0;
};
