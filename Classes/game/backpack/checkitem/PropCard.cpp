/*
 * Does the work common to the prop cards: picks the card class for a kind of prop, makes the views
 * on demand, and writes career, level and binding in telling colours. The first getViewGroup
 * creates the layout and then calls the subclass's bind and fill, while a refresh calls fill
 * alone. The public setters do nothing before that, so the owner has to call getViewGroup first.
 */
#include "game/backpack/checkitem/PropCard.h"

#include "app/ui/base/ViewGroup.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "util/CommonTexts.h"

namespace {

enum TextId { kLevelText = 30049, kBoundText = 50003, kUnboundText = 50004 };

constexpr engine::Color3B kMetColor{0xff, 0xe6, 0x73};
constexpr engine::Color3B kUnmetColor{0xff, 0x00, 0x00};
constexpr engine::Color3B kBoundColor{0xe7, 0x09, 0x09};
constexpr engine::Color3B kUnboundColor{0x77, 0xa5, 0x47};

template <class Card, class Record>
engine::RefPtr<PropCard> cardOf(const Record* record) {
    // A record that was not found becomes a null card, so the lookups above need no checks of
    // their own.
    return record ? engine::makeRef<Card>(*record) : nullptr;
}

} // namespace

engine::RefPtr<PropCard> PropCard::createForOwned(E_PROPS_TYPE kind, std::uint64_t uid) {
    const LogicProp* props = LogicProp::getSingleton();
    switch (kind) {
    case kPropsEquip: return cardOf<EquipView>(props->getEquipByID(uid));
    case kPropsItem: return cardOf<ItemView>(props->getItemByID(uid));
    case kPropsSundry: return cardOf<SundryView>(props->getSundryByID(uid));
    default: return nullptr;
    }
}

ViewGroup* PropCard::getViewGroup() {
    if (!root()) {
        Views::operator=(Views(this, m_layout.id));
        // If the layout yields no root, bind and fill are skipped and the next call tries again.
        if (!root()) {
            return nullptr;
        }
        // Runs only when the views are new, so refreshing does not register the tap handlers
        // again.
        bind();
        fill();
    }
    return root()->asGroup();
}

void PropCard::refresh() {
    if (root()) {
        fill();
    }
}

void PropCard::setIsHot(bool hot) {
    if (root()) {
        setVisible(m_layout.hotMark, hot);
        setVisible(m_layout.newMark, !hot);
    }
}

void PropCard::setIsFrame(bool framed) {
    if (root()) {
        setVisible(m_layout.frame, framed);
    }
}

void PropCard::setVisible(bool visible) {
    if (root()) {
        root()->setVisible(visible, true);
    }
}

void PropCard::showCareer(int id, EDT_CAREER career) const {
    // A prop without a career suits any hero.
    const bool met = career == kCareerNone || career == LogicHeroData::getSingleton()->getCareer();
    setText(id, PropUtil::careerToWord(career));
    setTextColor(id, met ? kMetColor : kUnmetColor);
}

void PropCard::showRequiredLevel(int id, int level) const {
    setText(id, clientText(kLevelText, level));
    setTextColor(id, LogicHeroData::getSingleton()->getLevel() >= level ? kMetColor : kUnmetColor);
}

void PropCard::showBinding(int id, bool bound) const {
    setText(id, clientText(bound ? kBoundText : kUnboundText));
    setTextColor(id, bound ? kBoundColor : kUnboundColor);
}
