#include "devserver/features/MapInstance.h"

#include "data/records/WorldRecords.h"

#include <algorithm>

namespace devserver {

namespace {

// Far enough from the edge to be clear of a portal there, and of the stick in the window's corner, where the client
// keeps its hero in a fight.
constexpr int kEntranceMargin = 300;

} // namespace

int MapInstance::screenId() const {
    return m_screen.id;
}

bool MapInstance::isTown() const {
    return m_screen.type == ScreenType::Town;
}

Position MapInstance::place(int x, int y) const {
    const IntRect& area = m_screen.walkArea;
    return {.mapId = m_screen.id,
            .x = std::max(area.x, std::min(x, area.x + area.width)),
            .y = std::max(area.y, std::min(y, area.y + area.height))};
}

Position MapInstance::entrance() const {
    const IntRect& area = m_screen.walkArea;
    return place(area.x + kEntranceMargin, area.y + area.height / 2);
}

void MapInstance::broadcast(const _SMNET& message, const Role* except) const {
    sendToEach(m_roles, message, except);
}

void MapInstance::broadcastToPresent(const _SMNET& message, const Role* except) const {
    for (Role* role : m_roles) {
        if (role != except && !role->isAway()) {
            role->send(message);
        }
    }
}

} // namespace devserver
