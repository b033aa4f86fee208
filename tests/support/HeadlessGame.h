// Plays the real game without a display: it steps the clock, touches the screen as a player would, and reads back
// what is shown. Every logged error, such as an assertion box or a missing picture, fails the running test.
// There is one game to a process.
#pragma once

#include "app/ModuleID.h"
#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "game/common/Views.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class GameScene;
class ModuleBase;
class RPGGame;
class TempFolder;

namespace engine {
class Image;
}

// An empty scene that holds windows, dialogs and whatever show() is given.
inline constexpr int kBlankScene = 1000;

struct LaunchOptions {
    int scene = kBlankScene; // GameConfig::kStartScene starts as a player does
    int width = 960;
    int height = 640;
    // The toolkit's own tests measure their rules in points at the display scale of this size, so the size that
    // QUELMARCH_TEST_SCREEN asks of every other test does not change it.
    bool ownSize = false;
};

// The design size, kept whatever the run's screen.
inline constexpr LaunchOptions kDesignScreen{.ownSize = true};

class HeadlessGame {
public:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr float kWaitSeconds = 30;
    // The clock starts at Wednesday 10 June 2026, 15:00 UTC.
    static constexpr long long kStartSeconds = 1'781'103'600;

    // A failure is reported at the caller's line. Clang 14 has no std::source_location with this standard library, and
    // the fuzz targets are built with it, so the call site comes from the builtins that both compilers have.
    class Where {
    public:
        static constexpr Where current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
            return Where(file, line);
        }
        constexpr const char* file_name() const { return m_file; }
        constexpr unsigned line() const { return m_line; }

    private:
        constexpr Where(const char* file, unsigned line) : m_file(file), m_line(line) {}

        const char* m_file;
        unsigned m_line;
    };

    HeadlessGame();
    virtual ~HeadlessGame();

    // Life cycle

    // Returns once the first scene runs.
    void launch(const LaunchOptions& options = {});
    // False once the game has ended, also by itself.
    bool isRunning() const;
    void shutDown();
    // The GL context is lost in between, as on a phone.
    void enterBackground();
    void enterForeground();
    // The desktop closes the game's window, as its host tells the game.
    void closeWindow();

    RPGGame& game() const;
    GameScene& scene() const;
    const TempFolder& writableFolder() const;
    // A file that the game finds in place of the content's, or as well. May be called before the launch.
    void addContent(std::string_view name, std::string_view bytes);
    // From here on, errors with this text are no failure; having none by the end is one.
    void expectError(std::string text);
    // From here on, no logged error is a failure: for hostile input, which the game refuses with a line in the log.
    void allowErrors();

    // Time

    void step(int frames = 1);
    void stepSeconds(float seconds);
    // Steps until the condition holds, and fails after that much game time.
    bool waitUntil(const std::function<bool()>& condition, float timeout = kWaitSeconds,
                   Where where = Where::current());
    // Steps until no window or dialog is popping in or out.
    void settle();

    // What is on the screen

    // Each adds a tree to the blank scene, below the windows, and lays it out.
    Views show(std::string_view layoutXml);
    Views show(int layoutId);
    Views show(View* view);

    // Opens the window and settles.
    ModuleBase* open(ModuleID id);
    bool isOpen(ModuleID id) const;
    // An open window's views, and the top dialog's. Without one the root is null.
    Views window(ModuleID id) const;
    Views dialog() const;
    bool hasDialog() const { return dialog().root() != nullptr; }

    // The view with that id in the top dialog, else in the windows from the top down, else in the scene.
    View* view(int id, Where where = Where::current()) const;
    template <class Kind>
    Kind* view(int id, Where where = Where::current()) const {
        return Views(view(id, where)).get<Kind>(id);
    }
    // The topmost shown view with exactly that text, or null.
    View* findText(std::string_view text) const;
    // It is in the scene, and neither it nor any of its ancestors is hidden.
    static bool isShown(const View* view);
    bool isShown(int id, Where where = Where::current()) const { return isShown(view(id, where)); }
    static engine::Point centerOf(const View* view);

    // Texts come without their colour marks.
    std::string textOf(int id, Where where = Where::current()) const;
    // Every shown text that is not empty: in one tree, or on the whole screen but for the toasts.
    static std::vector<std::string> texts(Views tree);
    std::vector<std::string> texts() const;
    // Every toast made, and the path of every sound played, since the launch or since they were forgotten.
    const std::vector<std::string>& toasts() const;
    const std::vector<std::string>& sounds() const;
    void forgetToastsAndSounds();

    // Input. Points are the window's, with y up. Each call ends with a tick, so that the next touch is taken.

    // Settles first, and fails when the view is hidden, covered or off the screen.
    void tap(View* view, Where where = Where::current());
    void tap(int id, Where where = Where::current());
    void tapText(std::string_view text, Where where = Where::current());
    // An item of a list or grid, which has to be in view.
    void tapItem(int listId, int position, Where where = Where::current());
    void tapAt(engine::Point point);
    void press(engine::Point point, int finger = 0);
    // Moves a little in each frame.
    void moveTo(engine::Point point, float seconds = kFrameSeconds, int finger = 0);
    void release(int finger = 0);
    // Lifts the finger while it still moves, so a quick drag is a fling.
    void drag(engine::Point from, engine::Point to, float seconds = 0.2f);
    // Answers the open text dialog; the second form taps the entry first.
    void type(std::string_view text, Where where = Where::current());
    void type(int entryId, std::string_view text, Where where = Where::current());
    // Waits out the scene's lock afterwards, so that the next press counts.
    void pressBack();

    // Pixels. Frames are drawn only by these.

    engine::Image drawFrame();
    engine::Color4B pixelAt(engine::Point point);
    // Settles, and saves gallery/<name>.png, which gallery/index.html shows.
    void screenshot(std::string_view name);

protected:
    // Before each frame: the place to step a server.
    virtual void beforeFrame() {}

private:
    struct State;

    std::vector<View*> treesFromTop() const;
    void tick();

    std::unique_ptr<State> m_state;
};
