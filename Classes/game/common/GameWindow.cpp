#include "game/common/GameWindow.h"

#include "game/common/ModuleResInfo.h"
#include "util/Assert.h"

#include <fmt/format.h>

#include <utility>

GameWindow::GameWindow(int layoutId, Traits traits) : Views(this, layoutId) {
    m_animated = (traits & kAnimated) != 0;
    m_backKeyCloses = (traits & kBackKeyCloses) != 0;
}

void GameWindow::closeOnTap(int id) {
    onTap(id, [this] { close(); });
    // Taken now: rows that lists add later may reuse the id.
    if (View* button = find(id)) {
        m_closeButtons.push_back(button);
    }
}

void GameWindow::onCovered(bool covered) {
    m_coveredByWindow = covered;
    showCover();
}

void GameWindow::setPaneOver(bool over) {
    m_paneOver = over;
    showCover();
}

// What stands on top brings its own close button and currency bar: those of this window would stand beside them.
void GameWindow::showCover() {
    if (!m_coveredByWindow && !m_paneOver) {
        for (View* view : std::exchange(m_hiddenUnderCover, {})) {
            view->setVisible(true, false);
        }
        return;
    }
    std::vector<View*> views{m_closeButtons};
    views.push_back(ModuleResInfo::barIn(*this));
    for (View* view : views) {
        if (view && view->isVisible()) {
            view->setVisible(false, false);
            m_hiddenUnderCover.push_back(view);
        }
    }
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
