// Passes chat lines on, keeps private ones for roles that are away, and sells trumpets. On the system's channel, it
// tells players when their progress has not been kept for a while, and when it is again.
#include "data/TableSet.h"
#include "data/records/ShopRecords.h"
#include "devserver/core/Server.h"
#include "devserver/core/Store.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Friends.h"
#include "devserver/features/Guilds.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Teams.h"
#include "net/messages/ChatMessages.h"

#include <deque>
#include <fmt/core.h>
#include <string>
#include <utility>

namespace devserver {
namespace {
constexpr std::size_t kMaxKeptLines = 20;

struct KeptLines {
    std::deque<MSG_OFFLINE_CHAT_MSG> lines;
};

class Chat : public Feature {
public:
    explicit Chat(Server& server) : Feature(server) {
        handle(&Chat::onLine);
        handle(&Chat::onBuyTrumpets);
    }

    void onEnterGame(Role& role) override {
        for (const MSG_OFFLINE_CHAT_MSG& line : std::exchange(role.change<KeptLines>().lines, {})) {
            role.send(line);
        }
        if (!m_toldTrouble.empty()) {
            tell(role);
        }
    }

    // Told as the world stops being kept, again when another cause keeps it from being kept, and as it is kept again.
    void onTick(double /*seconds*/) override {
        const Store* store = server().store();
        if (std::string trouble = store ? store->trouble() : std::string(); trouble != m_toldTrouble) {
            m_toldTrouble = std::move(trouble);
            for (Role* role : server().playing())
                tell(*role);
        }
    }

    // Lines kept for a role that was away.
    void keep(Role& role, Archive& archive) override { archive(role.change<KeptLines>().lines); }

private:
    void onLine(Role& role, const MSG_CHAT_MSG& request) {
        MSG_CHAT_MSG_FROM_SERVER line{.channel = request.channel,
                                      .senderId = role.id(),
                                      .senderName = role.name,
                                      .senderVipLevel = static_cast<std::int16_t>(role.get(kAttrVipLevel))};
        line.setText(request.text());
        if (const int result = deliver(role, request.targetId, line); result != kResultOk) {
            role.send(MSG_CHAT_MSG_R{.result = result});
        }
    }

    int deliver(Role& role, RoleId targetId, const MSG_CHAT_MSG_FROM_SERVER& line) {
        switch (line.channel.get()) {
        case ChatChannel::Private: return whisper(role, server().accounts().findRole(targetId), line);
        case ChatChannel::World:
            if (!server().feature<Bag>().take(role, {kPropsSundry, kTrumpetSundryId, 1})) {
                return kResultChatNoTrumpet;
            }
            server().broadcast(line);
            return kResultOk;
        case ChatChannel::Guild:
            if (const Guild* guild = server().feature<Guilds>().of(role)) {
                server().feature<Guilds>().tell(*guild, line);
                return kResultOk;
            }
            return kResultChatNoGuild;
        case ChatChannel::City:
            if (const MapInstance* map = Maps::instanceOf(role)) {
                map->broadcast(line);
            }
            return kResultOk;
        case ChatChannel::Team:
            if (const Team* team = Teams::of(role)) {
                team->tell(line);
                return kResultOk;
            }
            return kResultChatNoTeam;
        default: return kResultChatNoListener;
        }
    }

    static int whisper(const Role& role, Role* listener, const MSG_CHAT_MSG_FROM_SERVER& line) {
        if (!listener || Friends::relation(*listener, role) == kRelationBlacklisted) {
            return kResultChatNoListener;
        }
        if (listener->isPlaying()) {
            listener->send(line);
            return kResultOk;
        }
        auto& kept = listener->change<KeptLines>().lines;
        kept.push_back(
            {.receiverId = listener->id(), .sender = role.nameCard(), .senderVipLevel = line.senderVipLevel});
        kept.back().setText(line.text());
        if (kept.size() > kMaxKeptLines) {
            kept.pop_front();
        }
        return kResultOk;
    }

    // Ahead of the answers that wait for the world to be written, and told to a player who is away when he is back.
    void tell(Role& role) const {
        MSG_CHAT_MSG_FROM_SERVER line{.channel = ChatChannel::System};
        line.setText(!m_toldTrouble.empty()
                         ? fmt::format("Your progress is not being kept at the moment: the server cannot "
                                       "write its world: {}. It keeps trying, and the game waits until then: "
                                       "what you do is answered once it is kept, so nothing you are told is "
                                       "lost.",
                                       m_toldTrouble)
                         : std::string("Your progress is kept again: all of it has been written."));
        if (Client* client = role.client())
            client->sendAhead(line);
        else
            role.send(line);
    }

    void onBuyTrumpets(Role& role, const MSG_CHAT_MSG_BUY_TRUMPET& request) {
        const auto* goods = server().tables().findRow<CDatasetE_storeData>(kTrumpetStoreRow);
        const int count = request.count;
        const std::int64_t price = goods ? std::int64_t{goods->diamondPrice} * count : 0;
        if (price > 0 && role.get(kAttrDiamonds) >= price &&
            server().feature<Bag>().give(role, PropStack{kPropsSundry, kTrumpetSundryId, count})) {
            role.spend(kAttrDiamonds, price);
        } else {
            role.send(MSG_CHAT_MSG_BUY_TRUMPET_R{});
        }
    }

    // Why the world is not kept, as the players were told; empty while it is.
    std::string m_toldTrouble;
};

const FeatureRegistration<Chat> registration(Phase::Social);
} // namespace
} // namespace devserver
