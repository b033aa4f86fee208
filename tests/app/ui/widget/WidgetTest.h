// What the widget tests share: a launched game, an adapter of numbered items, and where things are on the screen.
#pragma once

#include "app/ui/drawable/Drawable.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/widget/ListAdapter.h"
#include "app/ui/widget/TextView.h"
#include "engine/core/RefPtr.h"
#include "tests/support/GameTest.h"

#include <string>
#include <vector>

inline constexpr float kWindowHeight = 640;
inline constexpr engine::Color4B kItemColor{0, 0, 255};

class WidgetTest : public GameTest {
protected:
    void SetUp() override { launch(kDesignScreen); }

    // The root of the layout, in the window's top-left corner.
    template <class Kind>
    Kind& showAs(std::string_view layoutXml) {
        return dynamic_cast<Kind&>(*show(layoutXml).root());
    }
};

// A window point, given from the top-left corner.
inline engine::Point at(float x, float down) {
    return {x, kWindowHeight - down};
}

inline std::vector<float> boxOf(const View* view) {
    return {view->getX(), view->getY(), view->getWidth(), view->getHeight()};
}

inline std::vector<float> boxOf(const Drawable* drawable) {
    const engine::Point corner = drawable->getRootNode()->getPosition();
    return {corner.x, corner.y, drawable->getDesireSize().width, drawable->getDesireSize().height};
}

inline auto isBox(float x, float y, float width, float height) {
    constexpr float kTolerance = 0.01f;
    return testing::Pointwise(testing::FloatNear(kTolerance), std::vector{x, y, width, height});
}

// Blue text views that show their position.
class NumberAdapter : public ListAdapter {
public:
    explicit NumberAdapter(int itemCount) : count(itemCount) {}

    int getCount() override { return count; }

    View* getView(GameContext* context, View* convertView, int position) override {
        EXPECT_TRUE(0 <= position && position < count) << position;
        auto* item = static_cast<TextView*>(convertView);
        if (!item) {
            item = new TextView(context);
            item->setBackground(DrawableFactory::createColorLayer(context, kItemColor), true);
            ++built;
        }
        item->setLayoutParams({LayoutParams::kMatchParent, itemHeight});
        item->setText(std::to_string(position));
        if (itemListener)
            item->setOnClickListener(itemListener);
        return item;
    }

    int count;
    float itemHeight = 50;
    View::OnClickListener* itemListener = nullptr;
    int built = 0;
};
