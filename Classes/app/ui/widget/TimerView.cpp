/*
 * Collects tick times into whole seconds, takes them off the remaining time and rewrites the text
 * in place only when it differs, so that a running clock does not request a layout every second.
 */
#include "app/ui/widget/TimerView.h"

#include "app/ui/base/Attributes.h"
#include "util/StringUtil.h"

#include <algorithm>
#include <string>

TimerView::TimerView(GameContext* context) : TimerView(context, {}) {}

TimerView::TimerView(GameContext* context, const Attributes& attrs) : TextView(context, attrs) {
    registerUpdate();
    showRemaining();
}

void TimerView::setLastTime(int seconds) {
    m_remaining = std::max(0, seconds);
    m_fraction = 0;
    m_ended = false;
}

void TimerView::doUpdate(float dt) {
    if (m_ended)
        return;
    m_fraction += dt;
    // A fraction of 0.4 and a tick of 0.7 count one second and carry about 0.1 over.
    const auto whole = static_cast<int>(m_fraction);
    m_fraction -= static_cast<float>(whole);
    m_remaining = std::max(0, m_remaining - whole);
    m_ended = m_remaining == 0;

    if (m_ended || isVisible())
        showRemaining();
    // Comes last, so a listener that calls setLastTime() here starts a new countdown that nothing
    // afterwards overwrites.
    if (m_ended && m_listener)
        m_listener->onTimerEnd(this);
}

void TimerView::showRemaining() {
    const std::string text = StringUtil::formatTime(m_remaining, true);
    if (text != getText())
        setText(text, false);
}
