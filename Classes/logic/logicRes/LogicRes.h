// Loads the picture pages and sounds that the next scene needs, has the missing ones downloaded, and releases those
// that only the last scene used. A page is the base name of an atlas or picture.
#pragma once

#include "logic/Logic.h"
#include "util/ResLoader.h"

#include <cstddef>
#include <set>
#include <string>
#include <vector>

class ResCollector;

class LogicRes : public LogicNet<LogicRes>, private ResLoader::Listener {
public:
    enum Event { kProgressChanged = 0 };

    LogicRes();

    // Each starts a load; call doUpdate every frame until isOver.
    void asyncLoadCity(int screenId);
    void asyncLoadBattle(int screenId);
    void asyncLoadPVPBattle(int screenId);
    void asyncLoadExpedition(int screenId);
    // The interface's atlases, whose frames then wait for syncGame.
    void asyncLoadGame();
    void syncGame();

    void doUpdate(float dt);
    // Once it has said so, pages are loaded as they are asked for.
    bool isOver();
    // Pages of this load; those kept from the last scene are not counted.
    int getLoadedCount() const { return m_loadedCount; }
    int getRequestedCount() const { return m_requestedCount; }

    // For a page that no load has foreseen. It is kept until the next load.
    void checkLocalRes(const std::string& page) { insertLocalRes(page); }
    void insertEffectRes(int effectId);

    // Where a downloaded page goes.
    ResLoader& getLoader() { return m_loader; }

private:
    void onLoadOver(ResLoader* loader, int remaining) override;

    void load(const ResCollector& needed);
    void prepare();
    void start();
    void addAutoDownRes(const std::string& page, engine::PixelFormat format);
    void insertLocalRes(const std::string& page);
    void clearUnUsedTextures();

    std::set<std::string> m_requested;
    std::set<std::string> m_kept;
    ResLoader m_loader;
    int m_loadedCount = 0;
    int m_requestedCount = 0;
    bool m_started = false;
    std::vector<int> m_sounds;
    std::size_t m_preloadedSounds = 0;
    float m_soundTimer = 0;
};
