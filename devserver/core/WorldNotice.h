// A problem with the world file that a person is to hear of, beyond the log: what happened and what to do about it.
#pragma once

#include <functional>
#include <string>

namespace devserver {

struct WorldNotice {
    enum class Kind {
        CannotStart, // the server does not start
        Refused,     // the file was set aside, and a new world began
        PartRefused, // rows of the file were set aside, and the rest of the world came back
        NotKept,     // changes have not been written for a while, and are kept in memory until they can be
        KeptAgain,   // they have been written after all
    };

    Kind kind;
    std::string happened;
    std::string toDo; // empty when there is nothing to do
};

using WorldNoticeHandler = std::function<void(const WorldNotice&)>;

} // namespace devserver
