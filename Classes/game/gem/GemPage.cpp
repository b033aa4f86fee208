/*
 * Gives the gem pages their shared sounds, glows, fill bars and prices, and a count field that
 * reports its changes. The opacity and bar helpers skip a view that is not there. In the field,
 * typed text is checked, limited and stored through set(). Counts set by code go to set() directly
 * and are not limited there, so callers apply the upper limit themselves.
 */
#include "game/gem/GemPage.h"

#include "app/ui/widget/HorizontalProgress.h"
#include "game/forge/ForgeDisplay.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kFirstKindText = 50095;
constexpr int kNotANumberTip = 316;
constexpr int kGemSound = 73;
constexpr int kSparkleEffect = 500034;
// The requests carry their counts in 16 bits.
constexpr int kCountDigits = 4;

bool isNumber(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

// Kinds count from 1 and their names follow each other: kind 3 is text 50097.
std::string GemPage::kindName(int kind) {
    return clientText(kFirstKindText + kind - 1);
}

void GemPage::playGemSound() {
    SoundManager::instance()->playEffectByID(kGemSound);
}

void GemPage::sparkle(int id) const {
    playViewEffect(get(id), kSparkleEffect);
}

void GemPage::setOpacity(int id, std::uint8_t opacity) const {
    if (View* view = get(id)) {
        view->getNode()->setOpacity(opacity);
    }
}

void GemPage::setFill(int id, float percent) const {
    if (auto* bar = get<HorizontalProgress>(id)) {
        // Turned off first, as animateFill() may have left it on.
        bar->setAnimated(false);
        bar->setProgress(percent);
    }
}

void GemPage::animateFill(int id) const {
    if (auto* bar = get<HorizontalProgress>(id)) {
        bar->setAnimated(true);
        bar->setAnimationTime(kEffectSeconds);
        bar->setProgress(kFull);
    }
}

void GemPage::showPrice(int id, std::int64_t price, bool affordable) const {
    setNumber(id, price);
    setTextColor(id, affordable ? kPriceColor : kShortColor);
}

GemCountField::GemCountField(EditTextView* entry, std::function<int(int)> limit, std::function<void()> onChanged)
    : m_entry(entry), m_limit(std::move(limit)), m_onChanged(std::move(onChanged)) {
    if (m_entry) {
        m_entry->setInputMode(EditTextView::InputMode::Digits);
        m_entry->setMaxLength(kCountDigits);
        // The entry is handed a pointer to this object, so the field must stay where it was built.
        m_entry->setOnEditListener(this);
    }
}

void GemCountField::set(int count) {
    m_count = std::max(count, 0);
    if (m_entry) {
        m_entry->setText(std::to_string(m_count));
    }
    // Called even when the count stays the same, so pages may use set() to redraw what depends on
    // it.
    m_onChanged();
}

void GemCountField::onEditModeEnd(EditTextView* entry) {
    if (isNumber(entry->getText())) {
        set(m_limit(StringUtil::toInt(entry->getText())));
    } else {
        toastTip(kNotANumberTip);
        set(0);
    }
}
