/*
 * Keeps the number only as text in the entry view, and getNumber() reads it back from there for
 * the buttons and the listener. The buttons stop at the ends of the section, while typed text is
 * brought within it once editing ends. Confirming calls the listener first and dismisses
 * afterwards, so the number can still be read in that call.
 */
#include "game/common/NumberDialog.h"

#include "util/MathUtil.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr int kLayout = 10000039;
constexpr int kNotANumberTip = 316;

} // namespace

NumberDialog::NumberDialog(GameScene* scene) : Dialog(scene), m_views(this, kLayout) {
    setContent(m_views.root());
    m_views.onTap(kMinus, [this] { m_views.setNumber(kNumber, std::max(getNumber() - 1, m_minimum)); });
    m_views.onTap(kPlus, [this] { m_views.setNumber(kNumber, std::min(getNumber() + 1, m_maximum)); });
    m_views.onTap(kCancel, [this] { dismiss(); });
    m_views.onTap(kConfirm, [this] { confirm(); });
    if (auto* entry = m_views.get<EditTextView>(kNumber)) {
        entry->setOnEditListener(this);
        entry->setInputMode(engine::TextInputMode::Digits);
    }
}

void NumberDialog::setNumberSection(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = std::min(maximum, kLargest);
    m_views.setNumber(kNumber, minimum);
}

int NumberDialog::getNumber() const {
    return StringUtil::toInt(m_views.getText(kNumber));
}

void NumberDialog::onEditModeEnd(EditTextView*) {
    const std::string text = m_views.getText(kNumber);
    if (!MathUtil::isNumber(text)) {
        m_views.setNumber(kNumber, 1);
        StringUtil::ToastSysTips(kNotANumberTip);
        return;
    }
    int value = 0;
    const bool fits = std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc();
    // Digits too long for an int fail to parse and count as too large: in a section of 1 to 50,
    // both 99999999999 and 70 become 50, and 0 becomes 1.
    m_views.setNumber(kNumber, !fits || value > m_maximum ? m_maximum : std::max(value, m_minimum));
}

void NumberDialog::confirm() {
    if (m_listener) {
        m_listener->clickRight(this);
    }
    dismiss();
}
