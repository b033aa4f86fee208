// Rows of equal cells, from an adapter.
#pragma once

#include "app/ui/widget/RecyclingView.h"

#include <optional>

class GridView : public RecyclingView {
public:
    class OnItemClickListener {
    public:
        virtual ~OnItemClickListener() = default;
        virtual void onItemClick(GridView* grid, View* item, int position) = 0;
    };

    explicit GridView(GameContext* context);
    GridView(GameContext* context, const Attributes& attrs);

    void setOnItemClickListener(OnItemClickListener* listener) { m_listener = listener; }
    // Automatic columns count as 1 until there is an item.
    int getColumnCount() const override { return m_columnCount.value_or(1); }

private:
    void prepareRows(float width) override;
    void measureView(View& item) override;
    float getColumnLeft(int column) const override;
    float getRowGap() const override { return m_rowGap; }
    float getTopInset() const override { return getPadding().top; }
    float getRowWidth() const override { return getColumnLeft(getColumnCount()); }
    bool hasItemClickListener() const override { return m_listener != nullptr; }
    void reportItemClick(View* item, int position) override { m_listener->onItemClick(this, item, position); }

    float getColumnPitch() const { return m_itemWidth.value_or(0) + m_columnGap; }

    OnItemClickListener* m_listener = nullptr;
    // What the layout leaves open is decided, for good, by the first item.
    std::optional<int> m_columnCount;
    std::optional<float> m_itemWidth;
    std::optional<float> m_itemHeight;
    float m_rowGap;
    float m_columnGap;
};
