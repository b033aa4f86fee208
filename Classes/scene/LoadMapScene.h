// Shown between two maps: it loads what the next one needs behind a picture and a tip, and then starts the town or the
// battle. Started with an Intent, it leads back to the role choice instead.
#pragma once

#include "app/SceneID.h"
#include "game/common/Views.h"
#include "scene/BaseScene.h"

class LoadMapScene : public BaseScene {
public:
    enum ViewId { kTip = 1, kBackdrop = 2, kProgress = 3, kDownload = 4 };

    bool isSingleton() const override { return true; }
    ViewGroup* getModuleContainer() override { return m_frame; }

protected:
    void onCreate() override;
    void onStart() override;
    void onPause() override;
    void onDestroy() override { m_subscriptions.clear(); }
    void doUpdate(float dt) override;
    int getLossText() const override;

private:
    enum class Step { ShowView, StartLoad, Wait, Done };

    void updateView();
    void showTip(int heroLevel);
    void chooseNextTarget();
    static void startLoad();
    bool isLoaded() const;
    bool canShowMap() const;
    void leave();

    void onResProgress();
    void onDownloadBegin() { m_downloading = true; }
    void onDownloadEnd();
    void onDownloadProgress();

    ViewGroup* m_frame = nullptr;
    Views m_views;
    LoadingDialog* m_spinner = nullptr;
    Subscriptions m_subscriptions;
    SceneID m_previousTarget = kGameLoginScene;
    SceneID m_nextTarget = kGameLoginScene;
    Step m_step = Step::ShowView;
    float m_elapsed = 0;
    bool m_downloading = false;
};
