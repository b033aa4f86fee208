// The rows of the task log: one of LogicTask's lists, and which row has the focus.
#pragma once

#include "app/ui/widget/ListAdapter.h"
#include "logic/logicTask/LogicTask.h"

#include <string>

class TaskPlanAdapter : public ListAdapter {
public:
    // kQueryCount until a list is chosen.
    EQueryType getQueryType() const { return m_queryType; }
    void updateQueryType(EQueryType list);

    int getFocus() const { return m_focus; }
    // An index that names no task stands for the first.
    void setFocus(int index);

    // Null past the last task.
    CTask* getCTask(int index) const;
    // The prefix of a task's title.
    static std::string getTaskTypeDes(TASK_TYPE type);

    int getCount() override;
    View* getView(GameContext* context, View* convertView, int position) override;

private:
    int taskCount() const;

    EQueryType m_queryType = kQueryCount;
    int m_focus = 0;
};
