#include "app/ui/custom/BufferView.h"

#include "app/DisplayManager.h"
#include "app/Game.h"
#include "app/ui/drawable/DrawableFactory.h"
#include "app/ui/utils/Pictures.h"
#include "data/records/SkillRecords.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/text/Label.h"
#include "landbattle/buffer/BufferEffect.h"
#include "util/Seconds.h"

#include <string>

namespace {

constexpr engine::Size kSize{40, 40};
constexpr float kStacksFontSize = 24;
constexpr int kMaskZ = 12;
constexpr int kStacksZ = 20;

} // namespace

BufferView::BufferView(GameContext* context)
    : View(context), m_mask(addHiddenRadialMask(*getNode(), "qmgui/battle/icon_buffer_mask.png", kMaskZ)),
      m_stacks(addHiddenCounter(*getNode(), kStacksFontSize, kStacksZ)) {
    m_mask->setPosition(kSize.center() * displayScale());
    m_stacks->setPosition(m_mask->getPosition());
    registerUpdate();
}

BufferView::BufferView(GameContext* context, const Attributes& attrs) : BufferView(context) {
    parseAttrs(attrs);
}

void BufferView::setBuffer(const BufferEffect* buffer) {
    setBuffer(*buffer->getRow(), buffer->getStacks(), buffer->getRemaining());
}

void BufferView::setBuffer(const CDatasetBuff_effectData& row, int stacks, float secondsLeft) {
    if (&row != m_row) {
        m_row = &row;
        setBackground(DrawableFactory::parseFromString(getContext(), row.icon), false);
    }
    m_stacks->setVisible(stacks > 1);
    m_stacks->setText(std::to_string(stacks));
    m_secondsLeft = secondsLeft;
}

void BufferView::doUpdate(float dt) {
    if (!m_row || Game::getInstance()->isPaused())
        return;
    m_secondsLeft -= dt;
    const float duration = static_cast<float>(m_row->durationMs) * kSecondsPerMillisecond;
    m_mask->setVisible(m_secondsLeft > 0 && duration > 0);
    if (m_mask->isVisible())
        m_mask->setPercentage((1 - m_secondsLeft / duration) * engine::ProgressTimer::kFull);
    if (m_secondsLeft <= 0)
        m_stacks->setVisible(false);
}

void BufferView::onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) {
    const engine::Size natural = kSize * displayScale();
    setMeasureSize(getSuggestMeasure(widthMode, width, natural.width),
                   getSuggestMeasure(heightMode, height, natural.height));
}
