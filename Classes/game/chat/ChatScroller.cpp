#include "game/chat/ChatScroller.h"

#include "engine/action/Actions.h"
#include "logic/logicSetting/LogicSetting.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t kMaxSystemLines = 20;
constexpr std::size_t kMaxOtherLines = 10;
constexpr float kSlideSeconds = 0.5f;
constexpr float kRestSeconds = 3;
constexpr float kLifeSeconds = 4;
constexpr float kStartInterval = 4.5f;
constexpr float kIndentShare = 0.2f;
} // namespace

ChatScroller::ChatScroller(ViewGroup* host, SchedulerManager& scheduler, float interval)
    : m_host(host), m_timer(scheduler.start(interval, 0, [this](float dt) { doUpdate(dt); })) {
    if (host) {
        host->getNode()->setClipEnabled(true);
    }
    m_subscriptions.add(LogicChat::getSingleton(), LogicChat::kPublicLine,
                        [this](const LogicChat::EventPublicMsg& line) {
                            onRecvChatMsg(ChatBuilder(line), line.channel == EChannel::System);
                        });
    m_subscriptions.add(LogicChat::getSingleton(), LogicChat::kPrivateLine,
                        [this](const LogicChat::EventPrivateMsg& line) { onRecvChatMsg(ChatBuilder(line), false); });
}

void ChatScroller::onRecvChatMsg(ChatBuilder line, bool fromSystem) {
    if (!fromSystem && !LogicSetting::getSingleton()->isScrollMsg()) {
        return;
    }
    auto& queue = fromSystem ? m_systemLines : m_otherLines;
    queue.push_back(std::move(line));
    if (queue.size() > (fromSystem ? kMaxSystemLines : kMaxOtherLines)) {
        queue.pop_front();
    }
}

void ChatScroller::doUpdate(float dt) {
    m_lineAge += dt;
    if (m_lineAge > kLifeSeconds) {
        m_shownLine = nullptr;
    }
    m_startDelay = std::max(m_startDelay - dt, 0.0f);
    auto* host = static_cast<ViewGroup*>(m_host.get());
    if (!host || m_startDelay > 0) {
        return;
    }
    auto& queue = m_systemLines.empty() ? m_otherLines : m_systemLines;
    host->setVisible(!queue.empty(), false);
    if (!queue.empty()) {
        createItem(*host, queue.front());
        queue.pop_front();
    }
}

void ChatScroller::createItem(ViewGroup& host, const ChatBuilder& line) {
    m_shownLine = engine::makeRef<GameContext>();
    m_lineAge = 0;
    m_startDelay = kStartInterval;
    const Views row(m_shownLine.get(), ChatBuilder::kRowLayout);
    View* view = row.root();
    if (!view) {
        return;
    }
    line.fillRow(row, false);
    const float height = host.getHeight();
    host.addChild(view, LayoutParams{.height = height, .margin = {.left = kIndentShare * host.getWidth()}});

    // Absolute places, since any layout pass of the display puts a moved view back.
    const auto slide = [](float seconds, float from, float to) {
        return engine::tween(seconds, [=](engine::Node& node, float t) {
            node.setPosition({node.getPosition().x, from + (to - from) * t});
        });
    };
    const float middle = height / 2;
    view->getNode()->setPosition({view->getNode()->getPosition().x, middle + height});
    view->runAction(engine::sequence(slide(kSlideSeconds, middle + height, middle), slide(kRestSeconds, middle, middle),
                                     slide(kSlideSeconds, middle, middle - height)));
}
