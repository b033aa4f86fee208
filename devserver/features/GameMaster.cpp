// The console's commands, which only a game master's account may give.
#include "devserver/core/Feature.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Tasks.h"
#include "net/messages/GmMessages.h"

#include <algorithm>
#include <limits>

namespace devserver {
namespace {

constexpr int kRefused = 1;
// Fits in a 32-bit int, so the narrowing in number cannot overflow.
constexpr std::uint64_t kLargestNumber = 2'000'000'000;
constexpr int kLargestCount = 9999;

class GameMaster : public Feature {
public:
    explicit GameMaster(Server& server) : Feature(server) { handle(&GameMaster::onCommand); }

private:
    // Runs one command and tells whether it succeeded. The meaning of each number depends on the
    // command.
    bool carryOut(Role& role, const MSG_GM_COMMAND& request) {
        // Caps the value before narrowing it: 5,000,000,000 becomes 2,000,000,000. The source is
        // unsigned, so the result is not negative.
        const auto number = [&](int i) { return static_cast<int>(std::min(request.numbers[i].get(), kLargestNumber)); };
        Bag& bag = server().feature<Bag>();
        if (request.command == "GAINPROPS") {
            // The type is checked before the cast to the enumeration, and a count above
            // kLargestCount is refused, not cut down.
            return number(0) >= kPropsEquip && number(0) <= kPropsSundry && number(2) <= kLargestCount &&
                   bag.give(role, PropStack{static_cast<E_PROPS_TYPE>(number(0)), number(1), number(2)});
        }
        if (request.command == "GAINEQUIP") {
            return bag.giveEquip(role, number(0), {.intensifyCode = number(1), .starCode = number(2)});
        }
        if (request.command == "GAINMONEY") {
            role.add(kAttrGold, number(0));
            role.add(kAttrDiamonds, number(1));
            return true;
        }
        if (request.command == "SETTASKSTATUS") {
            // Read without number, because capping would quietly store other data than was asked
            // for. A value that does not fit 32 bits is refused.
            const std::uint64_t data = request.numbers[1].get();
            return data <= std::numeric_limits<std::uint32_t>::max() &&
                   server().feature<Tasks>().setData(role, request.numbers[0].get(), static_cast<std::uint32_t>(data));
        }
        if (request.command == "GAINEXP") {
            server().feature<Hero>().gainExperience(role, number(0));
            return true;
        }
        // An unknown command ends here and is answered like a failed one.
        return false;
    }

    void onCommand(Role& role, const MSG_GM_COMMAND& request) {
        // The account is tested first, so nothing is carried out for an ordinary player, who still
        // gets the refusal.
        const bool done = role.account().gameMaster && carryOut(role, request);
        role.send(MSG_GM_COMMAND_R{.result = done ? kResultOk : kRefused});
    }
};

const FeatureRegistration<GameMaster> registration(Phase::Progress);

} // namespace
} // namespace devserver
