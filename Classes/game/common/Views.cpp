/*
 * Finds views by id below a borrowed root and applies one change to each, whatever its concrete
 * widget class. Setters go through get() for a single kind, or through visitAs and visitText where
 * several unrelated kinds offer the same method; both ways end in reportMissing when nothing fits.
 * Taps and list items are bridged from listener and adapter interfaces to std::function by small
 * classes, whose lifetime is tied to the view's context or to the list.
 */
#include "game/common/Views.h"

#include "app/GameContext.h"
#include "app/ui/base/LayoutInflater.h"
#include "app/ui/base/ViewGroup.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/BMFontView.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/EditBox.h"
#include "app/ui/widget/EditTextView.h"
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/HorizontalPager.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/TextView.h"
#include "app/ui/widget/VerticalList.h"
#include "util/Assert.h"

#include <fmt/format.h>

namespace {

// Calls `use` with the view as the first of the kinds that it is. False when it is none of them.
template <class... Kinds, class Use>
bool visitAs(View* view, Use use) {
    // A null view fails every cast, so a missing id and a wrong kind both come out as false.
    const auto tryKind = [&](auto* typed) {
        if (typed) {
            use(*typed);
        }
        return typed != nullptr;
    };
    // The fold stops at the first match, so `use` runs at most once. Callers rely on that when
    // they move something out in it.
    return (tryKind(dynamic_cast<Kinds*>(view)) || ...);
}

template <class Use>
bool visitText(View* view, Use use) {
    // Should one of these kinds derive from another, the derived one has to come first, or the
    // base would catch it.
    return visitAs<EditTextView, EditBox, TextView, ColorTextView, BMFontView>(view, use);
}

// Both listeners belong to the context of their view. They call a copy of the action, which may destroy them.

class TapAction : public GameObject, public View::OnClickListener {
public:
    // The action may also bind its own view again, which assigns to the member while the copy is
    // still running.
    void onClick(View*) override { std::function<void()>{action}(); }

    std::function<void()> action;
};

class ItemTapAction : public GameObject,
                      public VerticalList::OnItemClickListener,
                      public GridView::OnItemClickListener {
public:
    void onItemClick(VerticalList*, View*, int position) override { run(position); }
    void onItemClick(GridView*, View*, int position) override { run(position); }

    std::function<void(int)> action;

private:
    void run(int position) const { std::function<void(int)>{action}(position); }
};

template <class Listener>
Listener* makeListenerFor(View& view) {
    auto* listener = new Listener;
    view.getContext()->addObject(listener);
    return listener;
}

class LayoutAdapter : public ListAdapter {
public:
    LayoutAdapter(int layoutId, Views::CountItems count, Views::FillItem fill)
        : m_layoutId(layoutId), m_count(std::move(count)), m_fill(std::move(fill)) {}

    int getCount() override { return m_count(); }

    View* getView(GameContext* context, View* convertView, int position) override {
        // A recycled view is wrapped as it is, with the values of its former position; only
        // without one is the layout inflated.
        const Views item = convertView ? Views(convertView) : Views(context, m_layoutId);
        m_fill(item, position);
        return item.root();
    }

private:
    int m_layoutId;
    Views::CountItems m_count;
    Views::FillItem m_fill;
};

} // namespace

Views::Views(GameContext* context, int layoutId) : m_root(LayoutInflater::getInstance()->parseXML(context, layoutId)) {}

View* Views::find(int id) const {
    // The root is compared first because the group is asked only about what lies below it. An
    // empty Views returns its null root here.
    if (!m_root || m_root->getId() == id) {
        return m_root;
    }
    const ViewGroup* group = m_root->asGroup();
    return group ? group->getChildById(id) : nullptr;
}

Views Views::child(int id) const {
    // For a missing id this asserts once and returns an empty Views, on which each later lookup by
    // get() asserts again.
    return Views(get(id));
}

void Views::reportMissing(int id) const {
    // Looks the id up once more as a plain view, to tell a wrong kind from an absent one in the
    // message.
    GAME_ASSERT_MSG(false, fmt::format("view {} is {}", id, find(id) ? "of another kind" : "missing"));
}

void Views::setText(int id, std::string_view text) const {
    if (!visitText(find(id), [&](auto& view) { view.setText(text); })) {
        reportMissing(id);
    }
}

void Views::setNumber(int id, long long number) const {
    setText(id, std::to_string(number));
}

std::optional<std::string> Views::textOf(View* view) {
    // Stays empty when no kind matches, which keeps "shows no text" apart from "shows an empty
    // text".
    std::optional<std::string> text;
    visitText(view, [&](const auto& typed) { text = typed.getText(); });
    return text;
}

std::string Views::getText(int id) const {
    const auto text = textOf(find(id));
    if (!text) {
        reportMissing(id);
    }
    return text.value_or("");
}

void Views::setTextColor(int id, engine::Color3B color) const {
    // By description, since those selectors are shared and a refresh then makes no new one.
    const std::string description = fmt::format("color:{:02x}{:02x}{:02x}", color.r, color.g, color.b);
    const auto paint = [&](auto& view) {
        view.setFontColor(DrawableFactory::parseColor3B(view.getContext(), description));
    };
    if (!visitAs<TextView, BMFontView>(find(id), paint)) {
        reportMissing(id);
    }
}

void Views::setVisible(int id, bool visible) const {
    if (View* view = get(id)) {
        view->setVisible(visible, true);
    }
}

void Views::setEnabled(int id, bool enabled) const {
    if (View* view = get(id)) {
        view->setEnabled(enabled);
    }
}

void Views::setSelected(int id, bool selected) const {
    if (View* view = get(id)) {
        view->setSelected(selected);
    }
}

void Views::selectOnly(std::initializer_list<int> ids, int selectedId) const {
    for (const int id : ids) {
        setSelected(id, id == selectedId);
    }
}

void Views::showTab(std::initializer_list<TabPage> tabs, int selectedTab) const {
    for (const auto& [tab, page] : tabs) {
        setSelected(tab, tab == selectedTab);
        setVisible(page, tab == selectedTab);
    }
}

void Views::setImage(int id, std::string_view path) const {
    auto* view = get<ImageView>(id);
    if (view && path.empty()) {
        // The cast selects the overload that takes a Drawable, with null for no picture.
        view->setImage(static_cast<Drawable*>(nullptr), true);
    } else if (view) {
        view->setImage(path, true);
    }
}

void Views::setBackground(int id, std::string_view description) const {
    if (View* view = get(id)) {
        view->setBackground(DrawableFactory::parseFromString(view->getContext(), description), true);
    }
}

void Views::setProgress(int id, float percent) const {
    if (auto* bar = get<HorizontalProgress>(id)) {
        bar->setProgress(percent);
    }
}

void Views::onTap(int id, std::function<void()> action) const {
    View* view = get(id);
    if (!view) {
        return;
    }
    // A TapAction from an earlier call is reused, so binding a recycled row again and again does
    // not add a listener to the context each time. A listener of another class is replaced.
    auto* listener = dynamic_cast<TapAction*>(view->getOnClickListener());
    if (!listener) {
        listener = makeListenerFor<TapAction>(*view);
        view->setOnClickListener(listener);
    }
    listener->action = std::move(action);
}

ListAdapter* Views::setItems(int id, int itemLayoutId, CountItems count, FillItem fill) const {
    const auto adapter = engine::makeRef<LayoutAdapter>(itemLayoutId, std::move(count), std::move(fill));
    // The local reference ends with this method. After a match the widget holds the adapter, which
    // keeps the returned pointer valid; without one the adapter is gone, hence the null result.
    if (!visitAs<RecyclingView, HorizontalPager>(find(id), [&](auto& list) { list.setAdapter(adapter); })) {
        reportMissing(id);
        return nullptr;
    }
    return adapter.get();
}

void Views::refreshList(int id) const {
    if (!visitAs<RecyclingView, HorizontalPager>(find(id), [](auto& list) { list.notifyDataChanged(); })) {
        reportMissing(id);
    }
}

void Views::onItemTap(int id, std::function<void(int)> action) const {
    const auto bind = [&](auto& list) {
        // Unlike onTap, each call adds a new listener to the context, so bind a list once and not
        // on every refresh.
        auto* listener = makeListenerFor<ItemTapAction>(list);
        listener->action = std::move(action);
        list.setOnItemClickListener(listener);
    };
    if (!visitAs<VerticalList, GridView>(find(id), bind)) {
        reportMissing(id);
    }
}
