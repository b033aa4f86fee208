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
// A line longer than the ticker shows its start, runs sideways to its end, and rests there, so that all of it can be
// read: cut to the ticker and its time, its end would never be seen.
constexpr float kHoldSeconds = 0.5f;
constexpr float kRunPointsPerSecond = 150;
constexpr float kLifeSeconds = 4;
constexpr float kStartInterval = 4.5f;
constexpr float kIndentShare = 0.2f;

// The row's length with the whole line in it.
float naturalWidth(const Views& row) {
    View* content = row.get(ChatBuilder::kRowContent);
    if (!content) {
        return 0;
    }
    const LayoutParams& params = content->getLayoutParams();
    content->measure(View::MeasureMode::Unspecified, 0, View::MeasureMode::Exactly, params.height);
    return content->getMeasuredWidth() + params.margin.horizontal();
}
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
    if (m_lineAge > m_lineLife) {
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
    const Views row(m_shownLine.get(), ChatBuilder::kRowLayout);
    View* view = row.root();
    if (!view) {
        return;
    }
    line.fillRow(row, false);
    const float height = host.getHeight();
    const float indent = kIndentShare * host.getWidth();
    const float width = naturalWidth(row);
    const float overflow = std::max(width - (host.getWidth() - indent), 0.0f);
    const float shortRun = kRestSeconds - 2 * kHoldSeconds;
    const float run = std::max(overflow / kRunPointsPerSecond, shortRun);
    m_lineLife = kLifeSeconds + run - shortRun;
    m_startDelay = kStartInterval + run - shortRun;
    // A layout pass puts the line where its margins say: a line above the ticker, where it starts, until it has come
    // down, so that it is drawn there before its first step too; in the ticker after.
    host.addChild(view, LayoutParams{.width = width, .height = height, .margin = {.left = indent, .top = -height}});
    const auto rest = engine::call([line = WeakView(view)] {
        if (View* rested = line.get()) {
            rested->getLayoutParams().margin.top = 0;
        }
    });

    // Absolute places of the line's centre, since any layout pass of the display puts a moved view back.
    const float startX = indent + width / 2;
    const auto phase = [startX](float seconds, float fromY, float toY, float fromShift, float toShift) {
        return engine::tween(seconds, [=](engine::Node& node, float t) {
            node.setPosition({startX - (fromShift + (toShift - fromShift) * t), fromY + (toY - fromY) * t});
        });
    };
    const float middle = height / 2;
    view->getNode()->setPosition({startX, middle + height});
    view->runAction(engine::sequence(phase(kSlideSeconds, middle + height, middle, 0, 0), rest,
                                     phase(kHoldSeconds, middle, middle, 0, 0), phase(run, middle, middle, 0, overflow),
                                     phase(kHoldSeconds, middle, middle, overflow, overflow),
                                     phase(kSlideSeconds, middle, middle - height, overflow, overflow)));
}
