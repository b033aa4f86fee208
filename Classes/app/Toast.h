// Short messages that need no answer. Up to three show at once, above every scene; the others wait their turn.
#pragma once

#include "app/GameContext.h"
#include "engine/core/Immortal.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Signal.h"
#include "engine/input/Touch.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class View;
class ViewGroup;

namespace engine {
class Node;
}

class Toast : public GameContext, private engine::TouchDelegate {
public:
    static Toast* getInstance();

    // The text may hold colour marks. Every toast keeps the same timing, whatever `seconds` says. A text equal to one
    // that is shown or waiting is not queued again.
    static void make(std::string_view text, float seconds = 1);

    // While disabled, waiting toasts stay back.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    void doUpdate(float dt);
    // Drops the shown and the waiting ones, as a tap on them does.
    void clear();
    // Drops a toast that no longer holds, such as a refusal that the player has since set right.
    static void withdraw(std::string_view text);

    engine::Node* getNode() const { return m_node.get(); }
    View* getView() const { return m_view; }
    // Oldest first.
    std::vector<std::string> getShownTexts() const;
    // Tells of each toast as it is made.
    engine::Subscription observe(std::function<void(std::string_view text)> observer);

private:
    friend class engine::Immortal<Toast>;
    struct Line;

    Toast();
    ~Toast() override;

    bool isShownOrWaiting(std::string_view text) const;
    std::unique_ptr<Line> createToastText(std::string text) const;
    bool removeOldestIfDue();
    bool showNextIfDue();
    void layoutToast();

    bool touchBegan(const engine::Touch& touch) override;
    void touchEnded(const engine::Touch& touch) override;
    void touchCancelled(const engine::Touch& touch) override;
    bool stopTracking(const engine::Touch& touch);

    engine::RefPtr<engine::Node> m_node;
    View* m_view = nullptr;
    ViewGroup* m_list = nullptr;
    std::deque<std::string> m_waiting;
    std::deque<std::unique_ptr<Line>> m_shown;
    engine::Signal<std::string_view> m_made;
    std::optional<int> m_touchId;
    float m_displayTimer;
    float m_addTimer = 0;
    float m_settleTimer = 0;
    bool m_enabled = true;
};
