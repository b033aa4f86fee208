// The badges on the town's feature buttons: what each one counts, and when to count again.
#pragma once

#include "app/ModuleID.h"

#include <vector>

class EventSet;

struct CornerMark {
    ModuleID module;
    int (*count)(); // the mark shows above 0
    bool numbered;  // or a bare dot
    EventSet* source;
    std::vector<int> events;
};

std::vector<CornerMark> cornerMarks();
int countLivenessRewards();
int countUnreadMails();
