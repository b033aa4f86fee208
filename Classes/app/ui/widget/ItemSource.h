// The adapter of a list, grid or pager, together with the context that owns the views it makes.
#pragma once

#include "app/GameContext.h"
#include "app/ui/widget/ListAdapter.h"
#include "engine/core/RefPtr.h"

class ItemSource {
public:
    ListAdapter* getAdapter() const { return m_adapter.get(); }
    // False when it is the current adapter already.
    bool setAdapter(engine::RefPtr<ListAdapter> adapter, ListAdapter::DatasetObserver& observer);

    int getCount() const { return m_adapter ? m_adapter->getCount() : 0; }
    // Never null.
    View* getView(View* convertView, int position);
    void destroyViews();

private:
    // In this order the views, which may have the adapter as their listener, go first.
    engine::RefPtr<ListAdapter> m_adapter;
    GameContext m_context;
};
