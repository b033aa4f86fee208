// The icon of one buff, with its stack count and a mask that closes as the buff runs out.
#pragma once

#include "app/ui/base/View.h"

class BufferEffect;
struct CDatasetBuff_effectData;

namespace engine {
class Label;
class ProgressTimer;
} // namespace engine

class BufferView : public View {
public:
    explicit BufferView(GameContext* context);
    BufferView(GameContext* context, const Attributes& attrs);

    void setBuffer(const BufferEffect* buffer);
    void setBuffer(const CDatasetBuff_effectData& row, int stacks, float secondsLeft);

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    engine::RefPtr<engine::ProgressTimer> m_mask;
    engine::RefPtr<engine::Label> m_stacks;
    const CDatasetBuff_effectData* m_row = nullptr;
    float m_secondsLeft = 0;
};
