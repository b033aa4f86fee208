#include "app/ui/base/LayoutParser.h"

#include "app/ui/base/View.h"
#include "app/ui/widget/BMFontView.h"
#include "app/ui/widget/ColorTextView.h"
#include "app/ui/widget/EditBox.h"
#include "app/ui/widget/EditTextView.h"
#include "app/ui/widget/FrameLayout.h"
#include "app/ui/widget/GravityLayout.h"
#include "app/ui/widget/GridView.h"
#include "app/ui/widget/HorizontalPager.h"
#include "app/ui/widget/HorizontalProgress.h"
#include "app/ui/widget/ImageView.h"
#include "app/ui/widget/LinearLayout.h"
#include "app/ui/widget/MaskView.h"
#include "app/ui/widget/NodeHostView.h"
#include "app/ui/widget/RollBMFontView.h"
#include "app/ui/widget/ScrollView.h"
#include "app/ui/widget/TextView.h"
#include "app/ui/widget/TimerView.h"
#include "app/ui/widget/VerticalList.h"

LayoutParser::LayoutParser() {
    addTag<View>("View", 1);
    addTag<ColorTextView>("ColorTextView", 2);
    addTag<BMFontView>("BMFontView", 3);
    addTag<ImageView>("ImageView", 4);
    addTag<TextView>("TextView", 5);
    addTag<EditTextView>("EditTextView", 6);
    addTag<LinearLayout>("LinearLayout", 7);
    addTag<GravityLayout>("GravityLayout", 8);
    addTag<FrameLayout>("FrameLayout", 9);
    addTag<ScrollView>("ScrollView", 10);
    addTag<VerticalList>("VerticalList", 11);
    addTag<NodeHostView>("NodeHostView", 12);
    addTag<GridView>("GridView", 13);
    addTag<HorizontalProgress>("HorizontalProgress", 14);
    addTag<HorizontalPager>("HorizontalPager", 15);
    addTag<TimerView>("TimerView", 16);
    addTag<MaskView>("MaskView", 17);
    addTag<RollBMFontView>("RollBMFontView", 18);
    addTag<EditBox>("EditBox", 21);
}

View* LayoutParser::parse(GameContext* context, std::string_view name, const Attributes& attrs) const {
    const auto code = m_codes.find(name);
    return code == m_codes.end() ? nullptr : m_builders.at(code->second)(context, attrs);
}
