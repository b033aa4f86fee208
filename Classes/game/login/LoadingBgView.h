// The sea and sky behind the login screens. It is wider than the screen, and its layers pan to their right ends.
#pragma once

#include "app/ui/base/View.h"

class LoadingBgNode;

class LoadingBgView : public View {
public:
    explicit LoadingBgView(GameContext* context);
    LoadingBgView(GameContext* context, const Attributes& attrs);
    ~LoadingBgView() override;

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;

private:
    LoadingBgNode* m_scene = nullptr; // from the first measure on
};
