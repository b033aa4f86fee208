#include "game/common/GameWindow.h"

#include "util/Assert.h"

#include <fmt/format.h>

GameWindow::GameWindow(int layoutId, Traits traits) : Views(this, layoutId) {
    m_animated = (traits & kAnimated) != 0;
    m_backKeyCloses = (traits & kBackKeyCloses) != 0;
}

void GameWindow::closeOnTap(int id) {
    onTap(id, [this] { close(); });
}

void GameWindow::listenTo(std::initializer_list<int> ids) {
    for (const int id : ids) {
        if (View* view = get(id)) {
            view->setOnClickListener(this);
        }
    }
}

void GameWindow::onClick(View* view) {
    GAME_ASSERT_MSG(false, fmt::format("nothing handles the click on view {}", view->getId()));
}
