// Fashions, which are rented by the week: bought, renewed or unpacked from an item. The worn one adds to a role's
// attributes.
#include "data/FashionRules.h"
#include "data/TableSet.h"
#include "devserver/core/Server.h"
#include "devserver/features/Bag.h"
#include "devserver/features/FightBonus.h"
#include "devserver/features/Hero.h"
#include "devserver/features/Maps.h"
#include "devserver/features/Teams.h"
#include "net/messages/FashionMessages.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <vector>

namespace devserver {

namespace {

// In seconds, the unit of a dress's endTime: 604800.
constexpr std::chrono::seconds kRental = std::chrono::weeks(1);

// A dress leaves `dresses` when its time is over, while its entry in `purchases` stays and goes on
// counting towards the purchase limit.
struct Wardrobe {
    std::vector<DressSaveInfo> dresses;
    std::map<int, int> purchases; // by type id; an entry for each that was ever held
};

class Fashions : public Feature {
public:
    explicit Fashions(Server& server) : Feature(server) {
        handle(&Fashions::onBuy);
        handle(&Fashions::onPutOn);
        handle(&Fashions::onPutOff);
    }

    void onWorldCreated() override {
        server().feature<Bag>().setItemUse(
            ItemKind::Fashion, [this](Role& role, const CDatasetItemData& item, bool) { return unpack(role, item); });
    }

    void onEnterGame(Role& role) override {
        const Wardrobe& wardrobe = role.state<Wardrobe>();
        std::vector<DressHistoryInfo> history;
        // Types that were only ever unpacked are sent too, with a count of 0.
        for (const auto& [typeId, count] : wardrobe.purchases) {
            history.push_back({typeId, count});
        }
        role.sendPages(MSG_ROLE_ALL_DRESS_INFO{}, wardrobe.dresses);
        role.sendPages(MSG_ROLE_DRESS_USED{}, history);
    }

    // What ran out while the role was away ends in its first step, so that the client hears of it.
    void onTick(double) override {
        for (Role* role : server().playing()) {
            dropExpired(*role);
        }
    }

    void addFightBonus(const Role& role, RoleFightAttribute& total) override {
        // Goes by the role's fashionId and not by the worn flags, so setLook must change that
        // field before it has the attributes worked out again.
        if (const auto* row = server().tables().findRow<CDatasetFashionData>(role.fashionId)) {
            addTo(total, row->attributes());
        }
    }

    void keep(Role& role, Archive& archive) override {
        Wardrobe& wardrobe = role.change<Wardrobe>();
        archive(wardrobe.dresses, wardrobe.purchases);
    }

private:
    void onBuy(Role& role, const MSG_PURCHASE_OR_RENEW_DRESS& request) {
        const auto* row = findFor(role, request.typeId);
        // Spending stands last because it takes the diamonds: every other condition must hold
        // before anything is paid.
        if (row && role.get(kAttrVipLevel) >= row->requiredVipLevel && !isSoldOut(role, row->id) &&
            role.spend(kAttrDiamonds, row->diamondPrice)) {
            // A renewal counts as a purchase just like the first one, so it also uses up the
            // limit.
            ++role.change<Wardrobe>().purchases[row->id];
            rent(role, row->id);
        } else {
            // There is no refusal, so the dress as it stands is sent back, or none for one that was never had.
            const auto& dresses = role.state<Wardrobe>().dresses;
            const auto held = std::ranges::find_if(
                dresses, [&](const DressSaveInfo& dress) { return dress.typeId == request.typeId.get(); });
            role.send(MSG_PURCHASE_OR_RENEW_DRESS_R{
                .dress = held != dresses.end() ? *held : DressSaveInfo{.typeId = request.typeId}});
        }
    }

    void onPutOn(Role& role, const MSG_PUT_ON_DRESS& request) {
        for (const DressSaveInfo& dress : role.state<Wardrobe>().dresses) {
            // The career is checked again through findFor. When no dress fits, nothing is sent.
            const auto* row = dress.uid == request.uid ? findFor(role, dress.typeId) : nullptr;
            if (row && role.level() >= row->requiredLevel) {
                return changeInto(role, dress);
            }
        }
    }

    void onPutOff(Role& role, const MSG_PUT_OFF_DRESS&) { changeInto(role, {}); }

    int unpack(Role& role, const CDatasetItemData& item) {
        const auto* row = findFor(role, fashionIdOf(item, role.career()));
        if (!row) {
            return kUseWrongCareer;
        }
        // Notes the type as once held without counting a purchase, so unpacking uses up none of
        // the limit. A count that is already there is left alone.
        role.change<Wardrobe>().purchases.try_emplace(row->id, 0);
        // Unlike a bought dress, an unpacked one is put on at once.
        changeInto(role, rent(role, row->id));
        return kResultOk;
    }

    // The default outfit is nothing that can be had.
    const CDatasetFashionData* findFor(const Role& role, int typeId) const {
        const auto* row = server().tables().findRow<CDatasetFashionData>(typeId);
        return row && row->look != 0 && row->career == role.career() ? row : nullptr;
    }

    // A limit of 0 means none. With a limit of 3, the third purchase still goes through and the
    // fourth is refused. One sale row that has reached its limit is enough, even if others list
    // the same dress.
    bool isSoldOut(const Role& role, int typeId) const {
        const auto& purchases = role.state<Wardrobe>().purchases;
        const int bought = purchases.contains(typeId) ? purchases.at(typeId) : 0;
        return std::ranges::any_of(server().tables().allRows<CDatasetTime_based_objectData>(), [&](const auto& sale) {
            return sale.kind == TimedObjectKind::Fashion && sale.objectId == typeId && sale.purchaseLimit != 0 &&
                   bought >= sale.purchaseLimit;
        });
    }

    // There is one record for each type, so a renewal keeps the uid. A new dress starts out ending
    // now, and the week is then added in both cases: a dress with three days left ends in ten. The
    // insertion may move the list, hence the iterator is taken anew from its result, and the
    // caller gets a copy.
    DressSaveInfo rent(Role& role, int typeId) {
        auto& dresses = role.change<Wardrobe>().dresses;
        auto dress = std::ranges::find_if(dresses, [typeId](const auto& each) { return each.typeId == typeId; });
        if (dress == dresses.end()) {
            dress = dresses.insert(dress,
                                   {.uid = server().newId(), .typeId = typeId, .endTime = server().clock().seconds()});
        }
        dress->endTime = dress->endTime + kRental.count();
        role.send(MSG_PURCHASE_OR_RENEW_DRESS_R{.dress = *dress});
        return *dress;
    }

    // An empty record stands for the default outfit.
    void changeInto(Role& role, const DressSaveInfo& dress) {
        role.send(MSG_PUT_ON_DRESS_R{.uid = dress.uid});
        setLook(role, dress.typeId);
    }

    // Puts on a type, or the default outfit for 0, and tells everyone concerned. fashionId lies on
    // the role itself and is not reached through change, so the role is marked by hand. All flags
    // are written again, which takes off the dress worn before.
    void setLook(Role& role, int typeId) {
        role.fashionId = typeId;
        role.markChanged();
        for (DressSaveInfo& dress : role.change<Wardrobe>().dresses) {
            dress.worn = dress.typeId == typeId;
        }
        server().feature<Hero>().refreshFightAttributes(role);
        server().feature<Maps>().showLooks(role);
        Teams::showFashion(role);
    }

    void dropExpired(Role& role) {
        // The time is read once, so the check, the messages and the removal agree on which dresses
        // are over.
        const auto isOver = [now = server().clock().seconds()](const auto& dress) { return dress.endTime <= now; };
        // This runs for each playing role in every tick, so it looks through the read-only state
        // first and asks for a change only when something has run out.
        if (std::ranges::none_of(role.state<Wardrobe>().dresses, isOver)) {
            return;
        }
        auto& dresses = role.change<Wardrobe>().dresses;
        for (const DressSaveInfo& dress : dresses) {
            if (!isOver(dress)) {
                continue;
            }
            role.send(MSG_DRESS_TIME_EXPIRED{.uid = dress.uid});
            if (dress.worn != 0) {
                // setLook walks the same list but only writes flags, so this loop can go on.
                // Removal has to wait until the loop is done.
                setLook(role, 0);
            }
        }
        std::erase_if(dresses, isOver);
    }
};

const FeatureRegistration<Fashions> registration(Phase::Belongings);

} // namespace

} // namespace devserver
