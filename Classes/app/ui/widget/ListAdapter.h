// The data source of a list, grid or pager. Make one with makeRef: the widget holds a reference to it.
#pragma once

#include "engine/core/Object.h"

#include <memory>

class GameContext;
class View;
class ViewGroup;

class ListAdapter : public engine::Object {
public:
    class DatasetObserver {
    public:
        DatasetObserver(const DatasetObserver&) = delete;
        DatasetObserver& operator=(const DatasetObserver&) = delete;

        virtual void notifyDataChanged() = 0;
        virtual void notifyDataClean() = 0;

    protected:
        DatasetObserver() = default;
        ~DatasetObserver() = default;

    private:
        friend class ListAdapter;

        // A replaced adapter keeps its observer and may outlive it, so it watches this.
        std::shared_ptr<DatasetObserver*> m_self = std::make_shared<DatasetObserver*>(this);
    };

    virtual int getCount() = 0;
    // Refills `convertView`, a view returned earlier for any position, or builds one in `context` when it is null.
    // All that is made in that context is destroyed when the widget is measured, cleaned or given another adapter.
    virtual View* getView(GameContext* context, View* convertView, int position) = 0;

    // The visible items are filled again, and the scroll offset stays.
    void notifyDataChanged();
    // The same, but with new views.
    void notifyDataClean();

    // An adapter reports to the last widget that it was given to.
    void setObserver(DatasetObserver& observer) { m_observer = observer.m_self; }

protected:
    // How most getView functions start: `convertView`, or else a new copy of the layout, whose root is a group.
    static ViewGroup* reuseOrInflate(GameContext* context, View* convertView, int layoutId);

private:
    std::weak_ptr<DatasetObserver*> m_observer;
};
