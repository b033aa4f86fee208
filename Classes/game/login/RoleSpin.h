// The carousel of the three careers. Dragging turns it, and the figure that comes to rest in front is the choice.
#pragma once

#include "app/ui/base/View.h"

#include <array>
#include <cstdint>

class RoleFigure;

class RoleSpin : public View {
public:
    class Listener {
    public:
        virtual void onScroll(RoleSpin*) {}
        // `position` is an index into kPlayableCareers.
        virtual void onSelected(RoleSpin* spin, int position) = 0;

    protected:
        ~Listener() = default;
    };

    static constexpr int kFirstSelected = 1;

    explicit RoleSpin(GameContext* context);
    RoleSpin(GameContext* context, const Attributes& attrs);

    void setListener(Listener* listener) { m_listener = listener; }
    int getSelected() const { return m_selected; }
    // In thousandths of the way from one slot to the next; 0 when the figures stand on their slots.
    int getSlotOffset() const;

    void doUpdate(float dt) override;

protected:
    void onMeasure(MeasureMode widthMode, float width, MeasureMode heightMode, float height) override;
    void onLayout(float x, float y, float width, float height) override;
    bool onTouch(const TouchEvent& event) override;

private:
    struct Drag {
        std::int64_t downTime = 0;
        bool restAtDown = false;
        float lastX = 0;
        int moves = 0;
        std::array<int, 5> lastSteps{};
    };

    void beginDrag(float x);
    void continueDrag(float x);
    void fling();
    int tappedSide() const;
    void rotate(int delta);
    void startTurning();
    void settle();

    engine::Node* m_spinRoot;
    std::array<RoleFigure*, 3> m_figures{};
    int m_phase; // of the first figure on the ring; the others follow a slot apart
    int m_selected = kFirstSelected;
    Listener* m_listener = nullptr;

    bool m_dragging = false;
    Drag m_drag;
    int m_remaining = 0;
    float m_speed = 0;
};
