// One screen of the game: its content, the interface above that, its dialogs and its timers. GameSceneManager
// creates, starts, pauses and destroys it.
#pragma once

#include "app/GameContext.h"
#include "app/SchedulerManager.h"
#include "engine/core/RefPtr.h"

#include <vector>

class ContainerView;
class Dialog;
class Intent;
class View;
struct LayoutParams;

namespace engine {
class Node;
}

class GameScene : public GameContext {
public:
    GameScene();
    ~GameScene() override;

    int getSceneID() const { return m_sceneId; }
    void setSceneID(int id) { m_sceneId = id; }
    // A singleton that is still listed is started again, where any other scene is built anew.
    virtual bool isSingleton() const { return false; }

    void create();
    void start();
    void pause();
    void destroy();
    void update(float dt) override;
    // The manager destroys a finished scene in its next update.
    void finish() { m_created = false; }
    bool isCreated() const { return m_created; }
    bool isStarted() const { return m_started; }
    void backKeyClicked();

    Intent* getIntent() const { return m_intent; }
    // Destroys the previous one.
    void setIntent(Intent* intent);
    void startScene(int id, Intent* intent = nullptr);

    engine::Node* getRootLayer() const { return m_rootLayer.get(); }
    engine::Node* getContent() const { return m_content; }
    // Once only. The content is scaled to fill the window's height.
    void setContent(engine::Node* content);

    void setUI(View* view);
    void setUI(View* view, const LayoutParams& params);
    void setUI(int layoutId);
    // Both are null before the first setUI.
    ContainerView* getUIRoot() const { return m_uiRoot; }
    View* getViewById(int id) const;
    // Carries out a pending layout now instead of at the end of the frame.
    void instantLayout();

    // These timers stand still while the scene is paused, and end with it.
    SchedulerManager& getSchedulerManager() { return m_schedulerManager; }
    template <class Scene>
    void scheduleOnce(float delay, void (Scene::*selector)(float)) {
        m_schedulerManager.addSchedule(SchedulerManager::kOnce, delay, static_cast<Scene*>(this), selector);
    }

    // For Dialog. The scene takes over the new dialog's reference.
    void addDialog(Dialog* dialog);
    void _showDialog(Dialog* dialog);

    // A dialog of that type, shown or not.
    Dialog* getDialogByTag(int type) const;
    Dialog* getTopDialog() const;
    // False when no dialog is shown; a dialog that the back key does not close keeps it, too.
    bool closeTopDialog();

protected:
    virtual void onCreate() {}
    virtual void onStart() {}
    virtual void onPause() {}
    virtual void onDestroy() {}
    virtual void doUpdate(float /*dt*/) {}
    virtual void onBackKeyClicked() {}

private:
    struct DialogEntry {
        engine::RefPtr<Dialog> dialog;
        int order = 0; // 0 while not shown
    };

    void updateDialogs(float dt);

    engine::RefPtr<engine::Node> m_rootLayer;
    engine::Node* m_content = nullptr;
    ContainerView* m_uiRoot = nullptr;
    Intent* m_intent = nullptr;
    SchedulerManager m_schedulerManager;
    std::vector<DialogEntry> m_dialogs;
    int m_sceneId = 0;
    bool m_created = false;
    bool m_started = false;
};
