/*
 * Passes data changes on to the watching widget and gives adapters a common start for their item
 * views.
 */
#include "app/ui/widget/ListAdapter.h"

#include "app/ui/base/LayoutInflater.h"
#include "app/ui/base/View.h"

void ListAdapter::notifyDataChanged() {
    // The lock fails when no observer was set or when it has been destroyed, and the call then
    // does nothing.
    if (const auto observer = m_observer.lock())
        (*observer)->notifyDataChanged();
}

void ListAdapter::notifyDataClean() {
    if (const auto observer = m_observer.lock())
        (*observer)->notifyDataClean();
}

ViewGroup* ListAdapter::reuseOrInflate(GameContext* context, View* convertView, int layoutId) {
    View* view = convertView ? convertView : LayoutInflater::getInstance()->parseXML(context, layoutId);
    return view ? view->asGroup() : nullptr;
}
