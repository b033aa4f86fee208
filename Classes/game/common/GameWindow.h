// A window that is built from one layout. It reaches its views by id (Views), and its subscriptions, timers and
// questions end with it (Scope). See docs/windows.md.
#pragma once

#include "game/common/Scope.h"
#include "game/common/Views.h"
#include "scene/ModuleBase.h"
#include "scene/ModuleRegistry.h"

#include <initializer_list>
#include <vector>

class GameWindow : public ModuleBase, protected Views, protected Scope {
public:
    View* getModuleView() override { return root(); }
    // For the views given to listenTo.
    void onClick(View* view) override;
    void onCovered(bool covered) override;
    // For a pane of the window that stands over the rest of it with a close button of its own, while it shows.
    void setPaneOver(bool over);

protected:
    enum Traits : unsigned { kPlain = 0, kAnimated = 1, kBackKeyCloses = 2, kPopup = kAnimated | kBackKeyCloses };

    // The layout is inflated here, so the subclass's constructor can bind and fill its views.
    explicit GameWindow(int layoutId, Traits traits = kPopup);

    // The close button is hidden while another window stands over this one, as is the currency bar.
    void closeOnTap(int id);
    void listenTo(std::initializer_list<int> ids);

private:
    void showCover();

    std::vector<View*> m_closeButtons;
    // What onCovered hid, to be shown again.
    std::vector<View*> m_hiddenUnderCover;
    bool m_coveredByWindow = false;
    bool m_paneOver = false;
};
