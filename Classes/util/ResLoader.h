// Loads textures, and the atlases that go with them, by base name: a path without an extension.
#pragma once

#include "engine/core/Subscription.h"
#include "engine/render/Texture.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

struct ResInfo {
    std::string name;
    engine::PixelFormat format;
};

// Loads run strictly one after another, since a texture takes the default pixel format in force when it is finished.
class ResLoader {
public:
    enum ImageFormat { kJpeg = 0, kPng = 1, kMaskedJpeg = 4, kPvr = 5, kNoImage = 6 };

    class Listener {
    public:
        // After each background load, with the number of entries still queued.
        virtual void onLoadOver(ResLoader* loader, int remaining) = 0;

    protected:
        ~Listener() = default;
    };

    // Of the first image file that exists with that base name; the full path is empty when there is none.
    static ImageFormat getImageFormat(const std::string& name);
    static std::string getExtensionName(const std::string& name);

    void setListener(Listener* listener) { m_listener = listener; }
    // Out of queue mode, a pushed entry is loaded there and then.
    void setQueueMode(bool queue) { m_queueMode = queue; }
    // When off, the atlases of background loads wait for syncLoadPlists.
    void setAddAtlasesOnLoad(bool add) { m_addAtlasesOnLoad = add; }

    // Does nothing for a name that was pushed before or that has no image.
    void pushRes(const std::string& name, engine::PixelFormat format);
    void start();
    void syncLoadPlists();

    bool isStarted() const { return m_started; }
    bool isLoading() const { return m_loading; }
    int getPendingCount() const { return static_cast<int>(m_pending.size()); }
    const std::set<std::string>& getPushedNames() const { return m_pushed; }

    // Ready for a new set of names. With `all`, and for the other two, what is queued is dropped as well.
    void reset(bool all);
    void releaseRes() { reset(true); }
    void clear() { reset(true); }

private:
    void load();
    void onLoadOver();
    static void loadSync(const ResInfo& info);

    std::set<std::string> m_pushed;
    std::deque<ResInfo> m_pending;
    std::vector<ResInfo> m_deferred;
    engine::Subscription m_inFlight;
    Listener* m_listener = nullptr;
    bool m_started = false;
    bool m_queueMode = true;
    bool m_loading = false;
    bool m_addAtlasesOnLoad = true;
};

// Takes the atlases and textures of these base names out of the caches.
void releaseSet(const std::set<std::string>& names);
