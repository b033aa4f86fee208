// The attribute names of layout XML. docs/layouts.md says what each one means.
#pragma once

#include <string_view>

namespace XmlParams {

// Every view
inline constexpr std::string_view kId = "id";
// Each constant is a view of a string literal, which lives as long as the program, so code may
// keep a copy of the view without owning anything. Renaming a constant breaks the build wherever
// it is still used. Changing its string does not: a layout that still has the old spelling
// compiles and loads as before, and only the lookup comes back without a value.
inline constexpr std::string_view kWidth = "width";
inline constexpr std::string_view kHeight = "height";
inline constexpr std::string_view kWeight = "weight";
inline constexpr std::string_view kGravity = "gravity";
inline constexpr std::string_view kMargin = "margin";
inline constexpr std::string_view kMarginTop = "margin_top";
inline constexpr std::string_view kMarginRight = "margin_right";
inline constexpr std::string_view kMarginBottom = "margin_bottom";
inline constexpr std::string_view kMarginLeft = "margin_left";
// Unlike margin and padding, this group has no name that stands for the four sides together, so a
// layout has to name each side that it wants to set.
inline constexpr std::string_view kPatchMarginTop = "patch_margin_top";
inline constexpr std::string_view kPatchMarginRight = "patch_margin_right";
inline constexpr std::string_view kPatchMarginBottom = "patch_margin_bottom";
inline constexpr std::string_view kPatchMarginLeft = "patch_margin_left";
inline constexpr std::string_view kPadding = "padding";
inline constexpr std::string_view kPaddingTop = "padding_top";
inline constexpr std::string_view kPaddingRight = "padding_right";
inline constexpr std::string_view kPaddingBottom = "padding_bottom";
inline constexpr std::string_view kPaddingLeft = "padding_left";
inline constexpr std::string_view kBackground = "background";
inline constexpr std::string_view kTouchable = "touchable";
inline constexpr std::string_view kVisible = "visible";
inline constexpr std::string_view kEnable = "enable";
inline constexpr std::string_view kStateAsParent = "state_as_parent";
inline constexpr std::string_view kSound = "sound";
// The one string here that is not in lower case with underscores. Layouts have to carry this exact
// spelling, so bringing it into line with the others means changing them too.
inline constexpr std::string_view kZOrder = "ZOrder";
inline constexpr std::string_view kRotation = "rotation";
inline constexpr std::string_view kAction = "action";

// Values of kWidth and kHeight
inline constexpr std::string_view kMatchParent = "match_parent";
// A value to compare with, not a name to look up. ViewGroup works out the offer for width and for
// height in separate functions, each giving its own mode and size, so a view may match its parent
// along one axis and wrap its content along the other.
inline constexpr std::string_view kWrapContent = "wrap_content";

// The inflater
inline constexpr std::string_view kStyle = "style";
inline constexpr std::string_view kLayout = "layout";
inline constexpr std::string_view kUseParams = "use_params";

// Text
inline constexpr std::string_view kText = "text";
inline constexpr std::string_view kFontName = "font_name";
inline constexpr std::string_view kFontSize = "font_size";
inline constexpr std::string_view kFontFile = "font_file";
inline constexpr std::string_view kFontScale = "font_scale";
inline constexpr std::string_view kColor = "color";
inline constexpr std::string_view kTextAlign = "text_align";
inline constexpr std::string_view kTextVertical = "text_vertical";
inline constexpr std::string_view kShadow = "shadow";
inline constexpr std::string_view kShadowXOffset = "shadow_x_offset";
inline constexpr std::string_view kShadowYOffset = "shadow_y_offset";
inline constexpr std::string_view kShadowBlur = "shadow_blur";
inline constexpr std::string_view kShadowColor = "shadow_color";
inline constexpr std::string_view kStroke = "stroke";
inline constexpr std::string_view kStrokeSize = "stroke_size";
inline constexpr std::string_view kStrokeColor = "stroke_color";
inline constexpr std::string_view kPlaceholder = "placeholder";
inline constexpr std::string_view kCenterLine = "center_line";

// Images
inline constexpr std::string_view kImage = "image";
// A key of its own beside font_scale in the text group: a lookup of one does not find the other.
inline constexpr std::string_view kScale = "scale";
inline constexpr std::string_view kAnchor = "anchor";
inline constexpr std::string_view kOpacity = "opacity";

// Containers and lists
inline constexpr std::string_view kOrientation = "orientation";
inline constexpr std::string_view kScrollBar = "scroll_bar";
inline constexpr std::string_view kScrollBg = "scroll_bg";
inline constexpr std::string_view kClipType = "clip_type";
inline constexpr std::string_view kDirection = "direction";
inline constexpr std::string_view kStackBottom = "stack_bottom";
inline constexpr std::string_view kColumnNum = "column_num";
inline constexpr std::string_view kRowInter = "row_inter";
inline constexpr std::string_view kColumnInter = "column_inter";
inline constexpr std::string_view kItemWidth = "item_width";
inline constexpr std::string_view kItemHeight = "item_height";
inline constexpr std::string_view kPageWidth = "page_width";
inline constexpr std::string_view kPageHeight = "page_height";

// Progress bars
inline constexpr std::string_view kFrontProgress = "front_progress";
inline constexpr std::string_view kBackProgress = "back_progress";
inline constexpr std::string_view kBarProgress = "bar_progress";
// BossProgress passes its attributes to its base class first and then sets a range of 0 to 100 in
// its own constructor, so its calls come last. Its percentages are reckoned against that range.
inline constexpr std::string_view kMaxProgress = "max_progress";
inline constexpr std::string_view kMinProgress = "min_progress";
inline constexpr std::string_view kProgress = "progress";
// BossProgress turns this on for itself after its base has had the attributes, because the lights
// that it places are measured from a bar that empties at its right end.
inline constexpr std::string_view kReverse = "reverse";

// The game's own views
inline constexpr std::string_view kIconNormal = "icon_normal";
inline constexpr std::string_view kIconPressed = "icon_pressed";
inline constexpr std::string_view kIconHighlight = "icon_highlight";
inline constexpr std::string_view kClickSize = "click_size";
// BlinkView takes the value as the path of its icon. The attribute is optional: without it the
// view has a ring and no icon, and its code tests the icon for null before each use.
inline constexpr std::string_view kBlinkIcon = "blink_icon";

} // namespace XmlParams
