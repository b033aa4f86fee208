/*
 * Holds one pending purchase as kind, price and equipment uid, and acts on it when the player
 * confirms. Each quickBuy operation replaces the pending one through setUp. Confirming compares
 * the price with the hero's diamonds, then either sends the request for that kind, tells the
 * listener and closes, or hides the window behind an offer to recharge.
 */
#include "game/quickbuy/GameQuickBuy.h"

#include "logic/logicProp/LogicProp.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"

namespace {

constexpr int kLayout = 10000148;
enum Text { kLacksDiamondsText = 30013, kRechargeText = 30015 };

const ModuleRegistration<GameQuickBuy> registration(MODULE_QUICK_BUY);

} // namespace

GameQuickBuy::ClickListener::~ClickListener() {
    // A listener may be destroyed when the manager is already gone, hence the exists test. The
    // window is changed only if it still points to this listener, as a later offer may have set
    // another.
    ModuleBase* open = ModuleManager::exists() ? ModuleManager::getSingleton()->findModule(MODULE_QUICK_BUY) : nullptr;
    if (auto* window = dynamic_cast<GameQuickBuy*>(open); window && window->m_clickListener == this) {
        window->m_clickListener = nullptr;
    }
}

void GameQuickBuy::offerStamina(int promptText, bool note) {
    if (auto* window = open<GameQuickBuy>(MODULE_QUICK_BUY)) {
        window->quickBuySp(clientText(promptText, kStaminaPrice, kStaminaAmount), kStaminaPrice, note);
    }
}

GameQuickBuy::GameQuickBuy() : GameWindow(kLayout) {
    onTap(kConfirm, [this] { onConfirm(); });
    closeOnTap(kCancel);
}

void GameQuickBuy::quickBuySp(std::string_view prompt, int price, bool note) {
    setUp(Kind::Stamina, prompt, price, 0);
    // Must follow setUp, which hides the note.
    setVisible(kStaminaNote, note);
}

void GameQuickBuy::quickBuyHolePunch(std::string_view prompt, int price, std::uint64_t equipUid) {
    setUp(Kind::HolePunch, prompt, price, equipUid);
}

void GameQuickBuy::quickBuyEquipIntensify(std::string_view prompt, int price, std::uint64_t equipUid) {
    setUp(Kind::Intensify, prompt, price, equipUid);
}

void GameQuickBuy::quickBuyEquipRiseStar(std::string_view prompt, int price, std::uint64_t equipUid) {
    setUp(Kind::RiseStar, prompt, price, equipUid);
}

void GameQuickBuy::quickBuyGold(std::string_view prompt) {
    setUp(Kind::Gold, prompt, 0, 0);
}

// The window may still be open from another offer, so nothing of that is kept.
void GameQuickBuy::setUp(Kind kind, std::string_view prompt, int price, std::uint64_t equipUid) {
    m_quickBuyKind = kind;
    m_quickBuyPrice = price;
    m_quickBuyEquipUid = equipUid;
    m_clickListener = nullptr;
    setText(kPrompt, prompt);
    setVisible(kStaminaNote, false);
}

void GameQuickBuy::onConfirm() {
    // With a price of 105, 104 diamonds lead to the recharge offer and 105 to the request. Gold is
    // set up with price 0, so a lack of diamonds doesn't bar the way to its window.
    if (LogicHeroData::getSingleton()->diamonds >= m_quickBuyPrice) {
        requestQuickBuy();
    } else {
        offerRecharge();
    }
}

void GameQuickBuy::offerRecharge() {
    const auto goToMall = [this] {
        close();
        open(MODULE_MALL);
    };
    // Both callbacks use this window after the question is up, so it is only hidden here and they
    // close it.
    ask({.message = clientText(kLacksDiamondsText),
         .middle = {{.caption = clientText(kRechargeText), .action = goToMall}},
         .closeButton = true,
         .onClosed = [this] { close(); }});
    hide();
}

void GameQuickBuy::requestQuickBuy() {
    sendRequest();
    if (m_clickListener) {
        m_clickListener->onClickEnter();
    }
    close();
}

void GameQuickBuy::sendRequest() const {
    LogicProp* props = LogicProp::getSingleton();
    switch (m_quickBuyKind) {
    case Kind::Stamina: props->reqQuickBuySP(); break;
    case Kind::HolePunch: props->reqOpenHole(m_quickBuyEquipUid); break;
    case Kind::Intensify: props->reqIntensifyEquip(m_quickBuyEquipUid); break;
    case Kind::RiseStar: props->reqRiseStar(m_quickBuyEquipUid); break;
    // Sends nothing itself: prices and payment are left to the gold window.
    case Kind::Gold: open(MODULE_QUICK_BUY_GOLD); break;
    case Kind::None: break;
    }
}
