/*
 * Shows one prop of the bag as a card and offers the actions that suit it. setProp hides
 * everything, stores the kind and uid, and lets the method for that kind build the card and reveal
 * its buttons. The window keeps the uid rather than the record: piece, item and sundry look it up
 * again for each action, and a prop that has gone yields an invalid grid that the actions test
 * for. Most requests go out through askAndClose, which asks first, then sends and closes. Events
 * of LogicProp refresh the open card in place.
 */
#include "game/backpack/PropOperateView.h"

#include "app/ui/base/ViewGroup.h"
#include "data/FashionRules.h"
#include "data/PetRules.h"
#include "game/backpack/BagQuestions.h"
#include "game/backpack/checkitem/EquipView.h"
#include "game/backpack/checkitem/ItemView.h"
#include "game/backpack/checkitem/SundryView.h"
#include "game/changename/ChangeName.h"
#include "game/common/Hints.h"
#include "game/common/PriceCheck.h"
#include "game/fashion/FashionView.h"
#include "game/forge/EquipWashRefine.h"
#include "game/forge/ForgeWindow.h"
#include "game/gem/Gem.h"
#include "game/npcshop/NpcShop.h"
#include "game/quickbuy/GameQuickBuy.h"
#include "logic/logicFashion/LogicFashion.h"
#include "logic/logicGuide/LogicBeginner.h"
#include "logic/logicGuide/LogicGuide.h"
#include "logic/logicHero/LogicHeroData.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/LogicProp.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleManager.h"
#include "util/CommonTexts.h"
#include "util/SoundManager.h"

#include <map>
#include <optional>
#include <utility>

namespace {

constexpr int kTooManyPetsText = 60058;
constexpr int kLayout = 10000027;

enum TextId {
    kReplaceFashionText = 10089,
    kFashionOwnedText = 10090,
    kUnbindText = 50046,
    kBreakDownText = 50049,
    kSellText = 50050,
    kUseUnpaidText = 50132,
    kPayDiamondsText = 50133,
    kPayGoldText = 50155,
    kGoldOfferText = 50156,
    kTempVipRunningText = 50167,
    kHatchText = 60084,
    kOpenText = 60085,
};

enum TipId { kLevelTooLowTip = 125, kStaminaFullTip = 126, kUnsellableTip = 133, kExchangeLockedTip = 702 };

constexpr int kWearSound = 55;

// The hero levels from which these are offered.
constexpr int kIntensifyLevel = 12;
constexpr int kExchangeLevel = 18;
constexpr int kRiseStarLevel = 40;

using Button = PropOperateView::ViewId;

// Item kinds missing here keep the caption that the layout gives the button.
const std::map<ItemKind, TextId> kUseCaptions = {{ItemKind::Chest, kOpenText}, {ItemKind::PetEgg, kHatchText}};

// A kind may have several rows, one for each button it reveals; a gem has two. Kinds without a row
// get no extra button.
constexpr std::pair<SundryKind, Button> kSundryButtons[] = {
    {SundryKind::Token, Button::kExchange},  {SundryKind::EquipChip, Button::kExchange},
    {SundryKind::Gem, Button::kConvertGem},  {SundryKind::Gem, Button::kBlendGem},
    {SundryKind::PetFood, Button::kFeedPet}, {SundryKind::Horn, Button::kChat},
};

// A null record gives a default-built grid, so callers test m_bValid before they follow m_pBase.
template <class Grid, class Record>
Grid gridOf(const Record* record) {
    return record ? Grid(*record) : Grid();
}

// Toasts the reason when it cannot.
bool canUseItem(const CDatasetItemData& row) {
    const LogicHeroData* hero = LogicHeroData::getSingleton();
    if (hero->getLevel() < row.requiredLevel) {
        toastTip(kLevelTooLowTip);
        return false;
    }
    if (row.kind == ItemKind::StaminaRefill && hero->stamina >= hero->staminaMax) {
        toastTip(kStaminaFullTip);
        return false;
    }
    if (row.kind == ItemKind::PetEgg && std::ssize(LogicPet::getSingleton()->getPets()) >= pet::kMostPets) {
        toastText(kTooManyPetsText);
        return false;
    }
    return true;
}

// Makes the offer of more when the hero cannot.
bool canPayForUse(const CDatasetItemData& row) {
    if (row.useGoldCost <= 0) {
        return checkDiamonds(row.useDiamondCost);
    }
    if (std::cmp_greater_equal(LogicHeroData::getSingleton()->gold, row.useGoldCost)) {
        return true;
    }
    if (auto* quickBuy = ModuleBase::open<GameQuickBuy>(MODULE_QUICK_BUY)) {
        quickBuy->quickBuyGold(clientText(kGoldOfferText));
    }
    return false;
}

const ModuleRegistration<PropOperateView> registration(MODULE_PROP_CHECK);

// What the player is asked before a fashion item is used, if anything.
std::optional<TextId> fashionWarning(const CDatasetItemData& item) {
    const int typeId = fashionIdOf(item, LogicHeroData::getSingleton()->getCareer());
    const CFashion* fashion = LogicFashion::getSingleton()->getFashionByTypeid(typeId);
    if (item.kind != ItemKind::Fashion || !fashion) {
        return std::nullopt;
    }
    if (fashion->isHeld()) {
        return kFashionOwnedText;
    }
    return LogicFashion::wornTypeId() != 0 ? std::optional(kReplaceFashionText) : std::nullopt;
}

} // namespace

void PropOperateView::show(E_PROPS_TYPE kind, std::uint64_t uid, std::uint64_t secondUid) {
    if (auto* window = open<PropOperateView>(MODULE_PROP_CHECK)) {
        window->setProp(kind, uid, secondUid);
    }
}

// The layout's own caption is saved here, after the base has been given the layout and before
// showItem can overwrite it.
PropOperateView::PropOperateView() : GameWindow(kLayout, kBackKeyCloses), m_useCaption(getText(kUse)) {
    bindButtons();
    // One handler serves all four events, since refreshCard itself finds out which card is open.
    for (const int event : {LogicProp::kEquipsChanged, LogicProp::kForgeAnswered, LogicProp::kItemsChanged,
                            LogicProp::kSundriesChanged}) {
        subscribe(LogicProp::getSingleton(), event, [this] { refreshCard(); });
    }
    const LogicBeginner& hints = *LogicBeginner::getSingleton();
    setTwinkling(get<BlinkBox>(kIntensifyHint), hints.backpackUnlockHint);
    setTwinkling(get<BlinkBox>(kChipHint), hints.equipChipHint);
}

PropOperateView::~PropOperateView() {
    // Undoes the registration made in onOpen, so that the guide does not keep a pointer to a
    // destroyed window.
    LogicGuide::getSingleton()->unRegisterComponent(this);
}

void PropOperateView::onOpen() {
    GameWindow::onOpen();
    LogicGuide::getSingleton()->registerComponent(this);
}

void PropOperateView::bindButtons() {
    closeOnTap(kClose);
    onTap(kPutOn, [this] { putOn(); });
    onTap(kTakeOff, [this] { takeOff(); });
    onTap(kBreakDown, [this] { askToBreakDown(); });
    onTap(kUnbind, [this] { askToUnbind(); });
    // The hint ends at the first tap, whether or not the forge then opens.
    onTap(kIntensify, [this] {
        LogicBeginner::getSingleton()->endIntensifyHint();
        setTwinkling(get<BlinkBox>(kIntensifyHint), false);
        openForge<ForgeWindow>(MODULE_INDENTIFY);
    });
    onTap(kRiseStar, [this] { openForge<ForgeWindow>(MODULE_RASE_STAR); });
    onTap(kRefine, [this] { openForge<EquipWashRefine>(MODULE_WASH_REFINE); });
    onTap(kUse, [this] { use(); });
    // Shared by the two buttons that the chip hint concerns. Both handlers capture it by value,
    // because this local is gone once bindButtons returns.
    const auto endChipHint = [this] {
        LogicBeginner::getSingleton()->endEquipChipHint();
        setTwinkling(get<BlinkBox>(kChipHint), false);
    };
    onTap(kSell, [this, endChipHint] {
        endChipHint();
        askToSell();
    });
    onTap(kExchange, [this, endChipHint] {
        endChipHint();
        exchange();
    });
    onTap(kFeedPet, [this] { bag::leaveForPets(*this); });
    onTap(kChat, [this] { openChat(); });
    // The three gem buttons share one route and differ only in the setter of Gem that they pass.
    onTap(kInlayGems, [this] { openGems(&Gem::setEquipInlay); });
    onTap(kConvertGem, [this] { openGems(&Gem::setGemConvert); });
    onTap(kBlendGem, [this] { openGems(&Gem::setGemBlend); });
}

EquipmentGrid PropOperateView::piece() const {
    return gridOf<EquipmentGrid>(LogicProp::getSingleton()->getEquipByID(m_uid));
}

ItemGrid PropOperateView::item() const {
    return gridOf<ItemGrid>(LogicProp::getSingleton()->getItemByID(m_uid));
}

SundryGrid PropOperateView::sundry() const {
    return gridOf<SundryGrid>(LogicProp::getSingleton()->getSundryByID(m_uid));
}

// Showing

void PropOperateView::setProp(E_PROPS_TYPE kind, std::uint64_t uid, std::uint64_t secondUid) {
    // The window may already show another prop, whose cards and buttons must not remain beside the
    // new ones.
    clear();
    m_kind = kind;
    m_uid = uid;
    switch (kind) {
    case kPropsEquip: return showEquipment(secondUid);
    case kPropsItem: return showItem();
    case kPropsSundry: return showSundry();
    case kPropsNone: return;
    }
}

void PropOperateView::clear() {
    // These are all the buttons but kClose, and the three containers.
    for (int id = kBreakDown; id <= kFashionPreview; ++id) {
        setVisible(id, false);
    }
    // An empty card pointer also tells refreshCard that there is nothing of that kind to update.
    m_equipCard.reset();
    m_itemCard.reset();
    m_sundryCard.reset();
    m_comparisonCard.reset();
    m_fashionCard.reset();
}

// Puts a card into a container that clear has hidden, and reveals the container only when there is
// a record to show. A null result means no card, which showEquipment uses to tell whether there is
// a second piece.
template <class Card, class Record>
engine::RefPtr<Card> PropOperateView::addCard(ViewId container, const Record* record) {
    auto* holder = get<ViewGroup>(container);
    if (!holder || !record) {
        return nullptr;
    }
    auto card = engine::makeRef<Card>(*record);
    holder->addChild(card->getViewGroup());
    holder->setVisible(true, true);
    card->setIsFrame(true);
    return card;
}

void PropOperateView::showItem() {
    const ItemGrid stack = item();
    if (!stack.m_bValid) {
        return;
    }
    // A fashion gets a preview in place of the ordinary card, so m_itemCard stays null and
    // refreshCard leaves it alone.
    if (stack.m_pBase->kind == ItemKind::Fashion) {
        showFashion(stack.m_info.typeId);
    } else {
        m_itemCard = addCard<ItemView>(kFirstCard, &stack.m_info);
    }
    const auto caption = kUseCaptions.find(stack.m_pBase->kind);
    // The caption is set in both cases, since a chest or an egg shown earlier may have changed it.
    setText(kUse, caption != kUseCaptions.end() ? clientText(caption->second) : m_useCaption);
    setVisible(kUse, true);
    // A price of 0 marks an item that cannot be sold, so the button stays hidden.
    setVisible(kSell, stack.m_pBase->sellPrice > 0);
}

void PropOperateView::showFashion(int itemId) {
    if (auto* holder = get<ViewGroup>(kFashionPreview)) {
        m_fashionCard = engine::makeRef<FashionView>();
        holder->addChild(m_fashionCard->getViewGroup());
        holder->setVisible(true, true);
        m_fashionCard->setFashionByItem(itemId);
    }
}

void PropOperateView::showSundry() {
    const SundryGrid stack = sundry();
    if (!stack.m_bValid) {
        return;
    }
    m_sundryCard = addCard<SundryView>(kFirstCard, &stack.m_info);
    setVisible(kSell, stack.m_pBase->sellPrice > 0);
    // Runs through the whole table without stopping at a match, because a kind can have more than
    // one button.
    for (const auto& [kind, button] : kSundryButtons) {
        if (kind == stack.m_pBase->kind) {
            setVisible(button, true);
        }
    }
}

// With two pieces, the second becomes the one that the buttons act on. For uids 7 and 9, the card
// of 7 is built first, then moves to m_comparisonCard while the card of 9 takes m_equipCard and
// m_uid becomes 9. If secondUid is 0 or its piece is not found, 7 stays in charge.
void PropOperateView::showEquipment(std::uint64_t secondUid) {
    const LogicProp* props = LogicProp::getSingleton();
    m_equipCard = addCard<EquipView>(kFirstCard, props->getEquipByID(m_uid));
    if (auto second = addCard<EquipView>(kSecondCard, secondUid != 0 ? props->getEquipByID(secondUid) : nullptr)) {
        second->setIsFocus(true);
        m_comparisonCard = std::exchange(m_equipCard, second);
        m_uid = secondUid;
    }
    // Must follow the swap above, because the buttons are chosen for the piece that m_uid names.
    showEquipButtons();
}

void PropOperateView::showEquipButtons() const {
    const EquipmentGrid shown = piece();
    if (!shown.m_bValid) {
        return;
    }
    const int heroLevel = LogicHeroData::getSingleton()->getLevel();
    setVisible(kBreakDown, true);
    setVisible(kInlayGems, true);
    // Exactly one of these two is shown, depending on whether the piece is worn.
    setVisible(kPutOn, !shown.isWorn());
    setVisible(kTakeOff, shown.isWorn());
    // Each level is the first at which the button appears: a hero of level 12 sees intensifying,
    // one of level 11 does not.
    setVisible(kIntensify, heroLevel >= kIntensifyLevel);
    setVisible(kRiseStar, heroLevel >= kRiseStarLevel && shown.canBearStars());
    setVisible(kRefine, shown.m_pBase->quality >= kQualityGreen && LogicGuide::getSingleton()->isSkipGuide());
}

// The card of a prop that has gone stays as it was.
void PropOperateView::refreshCard() const {
    const LogicProp* props = LogicProp::getSingleton();
    // The lookup happens only when that card exists. setProp fills at most one of these three, so
    // one uid serves them all.
    if (const auto* record = m_equipCard ? props->getEquipByID(m_uid) : nullptr) {
        m_equipCard->updateSaveInfo(*record);
    }
    if (const auto* record = m_itemCard ? props->getItemByID(m_uid) : nullptr) {
        m_itemCard->setItemSaveInfo(*record);
    }
    if (const auto* record = m_sundryCard ? props->getSundryByID(m_uid) : nullptr) {
        m_sundryCard->setSundriesSaveInfo(*record);
    }
}

// The action runs before close, while the window is still open. Callers capture the uid by value
// in their actions, so the request concerns the prop that the question named, whatever m_uid holds
// by then.
void PropOperateView::askAndClose(std::string message, std::function<void()> action) {
    ask(bag::greenQuestion(std::move(message), [this, action = std::move(action)] {
        action();
        close();
    }));
}

// Equipment

void PropOperateView::putOn() {
    // The guide moves on with the tap itself, even if the piece then turns out not to fit the
    // hero.
    LogicGuide::getSingleton()->nextStep();
    const EquipmentGrid shown = piece();
    if (shown.m_bValid && PropUtil::canEquipInstall(shown.m_pBase->career, shown.m_pBase->requiredLevel, true)) {
        SoundManager::instance()->playEffectByID(kWearSound);
        // The request reads m_uid, so it goes out before the window closes. If the piece cannot be
        // worn, the window stays open.
        LogicProp::getSingleton()->reqInstallEquip(m_uid);
        close();
    }
}

void PropOperateView::takeOff() {
    SoundManager::instance()->playEffectByID(kWearSound);
    LogicProp::getSingleton()->reqUninstallEquip(m_uid);
    close();
}

void PropOperateView::askToBreakDown() {
    const EquipmentGrid shown = piece();
    // Gems are tested before the price, so a piece with a gem gets the notice and never the
    // question. A piece without a price gets neither.
    if (shown.hasGem()) {
        ask(bag::gemsInlaidNotice());
    } else if (EquipPrice price; shown.m_bValid && PropUtil::getEquipSellPrice(shown.m_info, price)) {
        const CDatasetEquipData& row = *shown.m_pBase;
        askAndClose(clientText(kBreakDownText, PropUtil::getColorStr(row.color), row.name, bag::returnText(price)),
                    [uid = m_uid] { LogicProp::getSingleton()->reqResolveEquip(uid); });
    }
}

void PropOperateView::askToUnbind() {
    if (const EquipmentGrid shown = piece(); shown.m_bValid) {
        askAndClose(clientText(kUnbindText, PropUtil::getUnlockCost(shown), clientText(bag::kDiamondsText)),
                    [uid = m_uid] { LogicProp::getSingleton()->reqUnBindingEquip(uid); });
    }
}

// Opens the forge window only for a piece that still exists, then hands it over. This window stays
// open beneath, and kForgeAnswered brings its card up to date.
template <class Window>
void PropOperateView::openForge(ModuleID window) const {
    const EquipmentGrid shown = piece();
    if (auto* forge = shown.m_bValid ? open<Window>(window) : nullptr) {
        forge->setEquipGrid(shown);
    }
}

// Items and sundries

void PropOperateView::use() {
    const ItemGrid stack = item();
    if (!stack.m_bValid || !canUseItem(*stack.m_pBase)) {
        return;
    }
    const CDatasetItemData& row = *stack.m_pBase;
    if (const std::optional<TextId> warning = fashionWarning(row)) {
        askAndClose(clientText(*warning), [uid = m_uid] { LogicProp::getSingleton()->reqUseItem(uid, false); });
    } else if (row.useGoldCost > 0 || row.useDiamondCost > 0) {
        askToPayForUse(row);
    } else if (row.kind == ItemKind::TemporaryVip && !LogicHeroData::getSingleton()->isVipTempEnd()) {
        toastText(kTempVipRunningText);
    } else {
        LogicProp::getSingleton()->reqUseItem(m_uid, false);
    }
}

// Offers three answers: decline, use without paying, or pay. The second argument of reqUseItem
// tells the last two apart.
void PropOperateView::askToPayForUse(const CDatasetItemData& row) const {
    const auto useUnpaid = [uid = m_uid] { LogicProp::getSingleton()->reqUseItem(uid, false); };
    // row is held by reference until the player answers, so the record must outlive the question;
    // it belongs to the item's base data, not to the local grid in use. The funds are checked at
    // the answer because they may change while the question is open.
    const auto usePaid = [uid = m_uid, &row] {
        if (canPayForUse(row)) {
            LogicProp::getSingleton()->reqUseItem(uid, true);
        }
    };
    // Follows the same precedence of gold over diamonds as canPayForUse, so that the button names
    // the currency that will be checked.
    const TextId payText = row.useGoldCost > 0 ? kPayGoldText : kPayDiamondsText;
    ask({.message = row.description,
         .left = {{.caption = clientText(bag::kDeclineText)}},
         .middle = {{.caption = clientText(kUseUnpaidText), .action = useUnpaid}},
         .right = {{.caption = clientText(payText), .action = usePaid, .green = true}}});
}

template <class Grid>
void PropOperateView::askToSellStack(const Grid& stack) {
    const int count = stack.m_info.count;
    // The price is widened before the multiplication, because a large stack can exceed 32 bits:
    // 50,000 times 99,999 is 4,999,950,000. A stack that has gone counts as 0 and ends in the same
    // toast as an unsellable one.
    const std::int64_t price = stack.m_bValid ? std::int64_t{stack.m_pBase->sellPrice} * count : 0;
    if (price <= 0) {
        return toastTip(kUnsellableTip);
    }
    // Both requests have the same signature, so the kind of grid picks one and the rest is shared.
    // The count is captured with the uid, so the request matches the number and price in the
    // question.
    const auto request = Grid::kKind == kPropsItem ? &LogicProp::reqSellItem : &LogicProp::reqSellSundries;
    askAndClose(clientText(kSellText, price, clientText(bag::kGoldText), count,
                           PropUtil::getColorStr(stack.m_pBase->color), stack.m_pBase->name),
                [request, uid = m_uid, count] { (LogicProp::getSingleton()->*request)(uid, count); });
}

void PropOperateView::askToSell() {
    // The sell button is revealed only for items and sundries, so what is not an item here is a
    // sundry.
    if (m_kind == kPropsItem) {
        askToSellStack(item());
    } else {
        askToSellStack(sundry());
    }
}

// The ways into other windows

void PropOperateView::openGems(void (Gem::*select)(std::uint64_t)) {
    ModuleManager::getSingleton()->closeModule(MODULE_BACKPACK);
    close();
    if (auto* gems = open<Gem>(MODULE_GEM)) {
        (gems->*select)(m_uid);
    }
}

void PropOperateView::exchange() {
    const SundryGrid stack = sundry();
    if (!stack.m_bValid) {
        return;
    }
    // Tokens can be exchanged at any level, while equipment chips need level 18. The button is
    // shown regardless, so the level is tested here: at 17 the tap only toasts and the window
    // stays open.
    if (stack.m_pBase->kind != SundryKind::Token && LogicHeroData::getSingleton()->getLevel() < kExchangeLevel) {
        return toastTip(kExchangeLockedTip);
    }
    if (auto* shop = open<NpcShop>(MODULE_NPC_SHOP)) {
        const bool isToken = stack.m_pBase->kind == SundryKind::Token;
        // The shop is given the id of the prop's type, not the uid of this stack.
        shop->setNpcShopAndProp(isToken ? NpcShop::kTokenExchange : NpcShop::kChipExchange, kPropsSundry,
                                stack.m_pBase->id);
    }
    close();
}

void PropOperateView::openChat() {
    // Nothing after this call uses the window, as offerBefore is static and takes only the
    // module's id.
    close();
    ChangeName::offerBefore(MODULE_CHAT);
}
