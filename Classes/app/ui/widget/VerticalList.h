// One column of items of any height, from an adapter.
#pragma once

#include "app/ui/widget/RecyclingView.h"

class VerticalList : public RecyclingView {
public:
    class OnItemClickListener {
    public:
        virtual ~OnItemClickListener() = default;
        virtual void onItemClick(VerticalList* list, View* item, int position) = 0;
    };

    explicit VerticalList(GameContext* context);
    VerticalList(GameContext* context, const Attributes& attrs);

    void setOnItemClickListener(OnItemClickListener* listener) { m_listener = listener; }
    // Fills from the bottom with the last item, and follows new items while at that end, as a chat does.
    void setStackBottom(bool stackBottom) { m_stackBottom = stackBottom; }

private:
    void measureView(View& item) override;
    float getRowWidth() const override;
    bool isStackBottom() const override { return m_stackBottom; }
    bool hasItemClickListener() const override { return m_listener != nullptr; }
    void reportItemClick(View* item, int position) override { m_listener->onItemClick(this, item, position); }

    OnItemClickListener* m_listener = nullptr;
    bool m_stackBottom;
};
