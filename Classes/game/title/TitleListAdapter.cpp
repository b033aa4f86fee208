/*
 * Keeps its own filtered list of titles and one focused position in it, and turns them into rows
 * on demand. A rebuild fetches, filters and reorders the titles, then passes through setFocus,
 * whose notification makes the list redraw. The worn title is asked of LogicTitle again for each
 * row, so the marks follow a change without a copy kept here.
 */
#include "game/title/TitleListAdapter.h"

#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/TextView.h"
#include "data/records/HeroRecords.h"
#include "game/common/Views.h"

#include <algorithm>
#include <functional>

using NS_Title::stTitleEx;

namespace {

constexpr int kRowLayout = 10000207;
enum ViewId { kName = 101, kWornMark = 102, kPlainMark = 103, kStripe = 106 };

constexpr std::string_view kObtainedColors = "color:c09548,c09548,c09548,ffe673";
constexpr std::string_view kMissingColor = "color:808080";

} // namespace

TitleListAdapter::TitleListAdapter(int type) : m_type(type) {
    rebuild();
    // The search needs the filtered list, so the rebuild comes first. Without a worn title in this
    // list the focus is the first row.
    const auto worn = std::ranges::find(m_entries, LogicTitle::wornTitleId(), &stTitleEx::titleId);
    m_focus = worn != m_entries.end() ? static_cast<int>(worn - m_entries.begin()) : 0;
}

void TitleListAdapter::rebuild() {
    m_entries = LogicTitle::getSingleton()->getTitles();
    std::erase_if(m_entries, [this](const stTitleEx& title) {
        return m_type == kObtained ? !title.obtained : title.row->type != TitleType{m_type};
    });
    // Stable, so the titles keep their order within the held half and within the rest.
    std::stable_partition(m_entries.begin(), m_entries.end(), [](const stTitleEx& title) { return title.obtained; });
    // The focus is a position, not a title, so it may rest on another title afterwards. With focus
    // 4 and three entries left it returns to 0.
    setFocus(at(m_focus) ? m_focus : 0);
}

void TitleListAdapter::setFocus(int position) {
    m_focus = position;
    notifyDataChanged();
}

int TitleListAdapter::getFocusTitleId() const {
    const stTitleEx* title = at(m_focus);
    return title ? title->titleId : 0;
}

// Null for a position outside the list, which is also how an empty list reports that nothing has
// the focus.
const stTitleEx* TitleListAdapter::at(int position) const {
    return position >= 0 && position < std::ssize(m_entries) ? &m_entries[static_cast<std::size_t>(position)] : nullptr;
}

View* TitleListAdapter::getView(GameContext* context, View* convertView, int position) {
    const Views row(reuseOrInflate(context, convertView, kRowLayout));
    const stTitleEx* title = at(position);
    const bool worn = title && title->titleId == LogicTitle::wornTitleId();
    row.setVisible(kStripe, position % 2 == 1);
    row.setVisible(kWornMark, worn);
    row.setVisible(kPlainMark, !worn);
    if (auto* name = row.get<TextView>(kName)) {
        name->setText(title ? title->row->name : "");
        name->setFontColor(
            DrawableFactory::parseColor3B(context, title && title->obtained ? kObtainedColors : kMissingColor));
    }
    row.root()->setSelected(position == m_focus);
    return row.root();
}
