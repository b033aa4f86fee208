// The hooks through which a host starts the program, tells it of going to the background and back, and of the player
// closing its window.
#pragma once

namespace engine {

class Application {
public:
    Application() = default;
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    // Ends the scene, if it still runs, and the audio.
    virtual ~Application();

    // For the host, once the window and its GL context exist. False when the program cannot start.
    bool launch();
    // Each calls its hook and posts its notification, unless the program is already there.
    void enterBackground();
    void enterForeground();
    // The player closed the program's window: it ends what it is doing as its own way out does, once. The host then
    // stops.
    void quit();

protected:
    virtual bool onLaunch() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void onQuit() {}

private:
    bool m_inBackground = false;
    bool m_quit = false;
};

} // namespace engine
