// Reaches into a view tree by view id. It only borrows the root, so it is cheap to pass around. An id that is missing,
// or whose view is of the wrong kind, is an assertion, after which nothing is done.
#pragma once

#include "engine/core/Color.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class GameContext;
class ListAdapter;
class View;

class Views {
public:
    using CountItems = std::function<int()>;
    using FillItem = std::function<void(Views item, int position)>;
    struct TabPage {
        int tab;
        int page;
    };

    Views() = default;
    explicit Views(View* root) : m_root(root) {}
    // Inflates the layout; its views belong to the context.
    Views(GameContext* context, int layoutId);

    View* root() const { return m_root; }
    // The root or a descendant. Null, with no assertion, when none has the id.
    View* find(int id) const;
    template <class Kind = View>
    Kind* get(int id) const {
        Kind* view = dynamic_cast<Kind*>(find(id));
        if (!view) {
            reportMissing(id);
        }
        return view;
    }
    // The subtree under that id, for ids that repeat, as in several stubs of one file.
    Views child(int id) const;

    // Any kind of text view or entry.
    void setText(int id, std::string_view text) const;
    void setNumber(int id, long long number) const;
    std::string getText(int id) const;
    // A TextView or a BMFontView.
    void setTextColor(int id, engine::Color3B color) const;

    // Its siblings close up or make room.
    void setVisible(int id, bool visible) const;
    void setEnabled(int id, bool enabled) const;
    void setSelected(int id, bool selected) const;
    // For tabs: selects one of the ids and no other.
    void selectOnly(std::initializer_list<int> ids, int selectedId) const;
    // For tabs that each show a page of their own: selects one tab and shows its page alone.
    void showTab(std::initializer_list<TabPage> tabs, int selectedTab) const;
    // The picture of an ImageView; an empty path leaves it blank.
    void setImage(int id, std::string_view path) const;
    // As in a layout: "9patch:qmgui/btn/12_1.png".
    void setBackground(int id, std::string_view description) const;
    // A HorizontalProgress, from 0 to 100.
    void setProgress(int id, float percent) const;

    // Replaces the view's earlier action, so a recycled row may be bound again.
    void onTap(int id, std::function<void()> action) const;

    // Feeds a list, grid or pager with items of one layout. `fill` must set all that differs between items, since
    // they are recycled. Call notifyDataChanged on the result, which the widget keeps alive, or use refreshList.
    ListAdapter* setItems(int id, int itemLayoutId, CountItems count, FillItem fill) const;
    // Fills the items again and keeps the scroll offset.
    void refreshList(int id) const;
    // A list or a grid.
    void onItemTap(int id, std::function<void(int position)> action) const;

    // Nothing for a view that shows no text.
    static std::optional<std::string> textOf(View* view);

private:
    void reportMissing(int id) const;

    View* m_root = nullptr;
};
