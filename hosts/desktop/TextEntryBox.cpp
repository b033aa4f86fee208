/*
 * Builds a shaded backdrop and a scaled panel of fills and labels, then mirrors the open TextInput
 * request in it. The constructor lays out the nodes once; refresh copies title and text and blinks
 * the caret, and click turns a window position into an accept or a cancel. The text itself lives
 * in TextInput, while m_shownText only remembers what the label was last given. The node members
 * are plain pointers to children that the node tree keeps alive.
 */
#include "hosts/desktop/TextEntryBox.h"

#include "app/GameConfig.h"
#include "engine/core/Clock.h"
#include "engine/input/TextInput.h"
#include "engine/scene/ColorLayer.h"
#include "engine/text/Label.h"
#include "hosts/desktop/DesignScale.h"
#include "util/StringUtil.h"

#include <utility>

namespace desktop {
namespace {

using namespace engine;

// Black with alpha 0xA0, about 63 percent, so the game stays dimly visible behind the panel.
constexpr Color4B kShade = Color4B::fromArgb(0xA0000000);
constexpr Color4B kSlate = Color4B::fromArgb(0xFF252D42);
constexpr Color4B kDarkSlate = Color4B::fromArgb(0xFF151A28);
constexpr Color4B kSteel = Color4B::fromArgb(0xFF56628A);
constexpr Color4B kGold = Color4B::fromArgb(0xFFC79A4B);
constexpr Color4B kParchment = Color4B::fromArgb(0xFFEFE6D2);

// Design points; all but the panel lie in the panel.
constexpr Rect kPanel{0, 0, 640, 204};
constexpr Rect kField{24, 88, 592, 52};
constexpr Rect kCancelButton{300, 22, 150, 46};
// Ends at 466 + 150 = 616, flush with the field's right edge at 24 + 592, and leaves a gap of 16
// after the cancel button.
constexpr Rect kAcceptButton{466, 22, 150, 46};
constexpr Point kTitleStart{24, 170};
constexpr float kPadding = 12;
// Works out to (36, 114): the field's left edge plus the padding, at half its height.
constexpr Point kTextStart{kField.x + kPadding, kField.midY()};
constexpr Size kCaretSize{2, 28};
constexpr Point kLeftMiddle{0, 0.5f};
constexpr float kTrimWidth = 2;
constexpr float kFontSize = 24;
constexpr float kButtonFontSize = 20;

constexpr int kBlinkMilliseconds = 500;
constexpr std::string_view kUntitled = "Enter text";

Node* addFill(Node& parent, const Rect& rect, Color4B color) {
    const auto layer = makeRef<ColorLayer>(color, rect.size());
    layer->setPosition(rect.origin());
    parent.addChild(layer);
    return layer.get();
}

// The trim is a full fill that the second, smaller one covers, so the order matters. The field of
// 592 by 52 keeps an inner 588 by 48.
void addFramedFill(Node& parent, const Rect& rect, Color4B color, Color4B trim) {
    addFill(parent, rect, trim);
    addFill(parent,
            {rect.x + kTrimWidth, rect.y + kTrimWidth, rect.width - 2 * kTrimWidth, rect.height - 2 * kTrimWidth},
            color);
}

Label* addLabel(Node& parent, Point position, Point anchor, Color4B color, float size = kFontSize) {
    const auto label = makeRef<Label>("", GameConfig::kDefaultFont, size);
    label->setTextColor(color);
    label->setAnchorPoint(anchor);
    label->setPosition(position);
    parent.addChild(label);
    return label.get();
}

void addButton(Node& parent, const Rect& rect, std::string caption, Color4B trim) {
    addFramedFill(parent, rect, kDarkSlate, trim);
    addLabel(parent, rect.center(), kAnchorCenter, kParchment, kButtonFontSize)->setText(std::move(caption));
}

// The longest end of the text that fits the field.
std::string_view visibleEnd(std::string_view text) {
    // The room is 592 - 24 = 568 points. Whole UTF-8 characters are dropped from the front, so
    // none is cut in half and the end, where the caret stands, stays in view.
    while (Label::measureWidth(text, GameConfig::kDefaultFont, kFontSize) > kField.width - 2 * kPadding)
        text.remove_prefix(StringUtil::subUTF8ByUTF8Size(text, 1).size());
    return text;
}

} // namespace

TextEntryBox::TextEntryBox(Size windowSize) {
    // The shade belongs to the box and not to the panel, so it covers the window unscaled; added
    // first, it lies under the panel.
    addFill(*this, {Point(), windowSize}, kShade);

    const auto panel = makeRef<Node>();
    panel->setContentSize(kPanel.size());
    panel->setAnchorPoint(kAnchorCenter);
    panel->setPosition(windowSize.center());
    panel->setScale(designScale(windowSize));
    addChild(panel);
    m_panel = panel.get();

    addFramedFill(*panel, kPanel, kSlate, kGold);
    addFramedFill(*panel, kField, kDarkSlate, kSteel);
    addButton(*panel, kCancelButton, "Cancel (Esc)", kSteel);
    addButton(*panel, kAcceptButton, "OK (Enter)", kGold);
    m_title = addLabel(*panel, kTitleStart, kLeftMiddle, kGold);
    m_text = addLabel(*panel, kTextStart, kLeftMiddle, kParchment);
    m_caret = addFill(*panel, {kTextStart, kCaretSize}, kGold);
    // The caret shares the text's anchor, so both are centered on the field's middle line.
    m_caret->setAnchorPoint(kLeftMiddle);
}

void TextEntryBox::refresh() {
    const TextInput& input = TextInput::instance();
    const std::string& title = input.getRequest()->title;
    m_title->setText(title.empty() ? std::string(kUntitled) : title);
    // Fitting the text may measure it many times, so it is done only when the text has changed.
    if (input.getText() != m_shownText)
        showText(input.getText());
    // Integer division gives half-second phases: at 1200 ms it yields 2, which is even, so the
    // caret shows; at 700 ms it yields 1 and the caret is hidden.
    m_caret->setVisible(Clock::steadyMilliseconds() / kBlinkMilliseconds % 2 == 0);
}

void TextEntryBox::showText(const std::string& text) {
    m_shownText = text;
    m_text->setText(std::string(visibleEnd(text)));
    // The width is that of the shortened text, so the label has to be set first.
    m_caret->setPositionX(kTextStart.x + m_text->getContentSize().width);
}

void TextEntryBox::click(Point windowPosition) {
    // The conversion undoes the panel's position and scale, so the point can be compared with the
    // design rectangles. A click outside both buttons does nothing.
    const Point point = m_panel->convertToNodeSpace(windowPosition);
    if (kAcceptButton.contains(point))
        TextInput::instance().accept();
    else if (kCancelButton.contains(point))
        TextInput::instance().cancel();
}

} // namespace desktop
