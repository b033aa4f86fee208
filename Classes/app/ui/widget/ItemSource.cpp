/*
 * Swaps the adapter behind a widget and hands out its views, which are all made in one private
 * context so that they can be dropped together.
 */
#include "app/ui/widget/ItemSource.h"

#include "app/ui/base/View.h"
#include "util/Assert.h"

#include <utility>

bool ItemSource::setAdapter(engine::RefPtr<ListAdapter> adapter, ListAdapter::DatasetObserver& observer) {
    if (adapter == m_adapter)
        return false;
    // The old adapter is still held at this point, so the views it made go before it can.
    destroyViews();
    m_adapter = std::move(adapter);
    if (m_adapter)
        m_adapter->setObserver(observer);
    return true;
}

View* ItemSource::getView(View* convertView, int position) {
    View* view = m_adapter->getView(&m_context, convertView, position);
    GAME_ASSERT_MSG(view, "the adapter gave no view");
    return view ? view : new View(&m_context);
}

void ItemSource::destroyViews() {
    m_context.removeAllObjects();
}
