// The base of what an event carries. A module derives a record from it for each event that has a payload.
#pragma once

struct EventArgs {
    EventArgs() = default;
    EventArgs(const EventArgs&) = default;
    EventArgs& operator=(const EventArgs&) = default;
    virtual ~EventArgs() = default;

    int handled = 0; // subscribers that answered true
    int type = 0;    // the id under which it is being fired
};
