// What every screen with props shares: the words and colours of their grades, names and icons by kind and id, and the
// fight power and the costs of equipment. To show a prop, see game/common/PropCell.h.
#pragma once

#include "data/EquipEnums.h"
#include "data/EquipPrice.h"
#include "engine/core/Color.h"
#include "game/common/DialogCommon.h"
#include "net/Codes.h"

#include <string>
#include <string_view>

struct EquipmentGrid;
class GameContext;
class LinearLayout;
class View;
struct CDatasetAddition_attributeData;
struct CDatasetAddition_valueData;
struct EquipSaveInfo;
template <class T>
class DrawableSelector;

class PropUtil {
public:
    using Color3BSelector = DrawableSelector<engine::Color3B>;

    PropUtil() = delete;

    // Words and colours. An unknown grade has no word and no colour mark, and is white.

    static std::string qualityToWord(E_EQUIP_QUALITY quality);
    // The colour mark, such as "||10B830||".
    static std::string getColorStr(E_EQUIP_COLOR color);
    static std::string getColorStr(E_EQUIP_QUALITY quality);
    static engine::Color3B colorToColor3B(E_EQUIP_COLOR color);
    static engine::Color3B qualityToColor3B(E_EQUIP_QUALITY quality);
    static Color3BSelector* colorToColor3BS(GameContext* context, E_EQUIP_COLOR color);
    static Color3BSelector* qualityToColor3BS(GameContext* context, E_EQUIP_QUALITY quality);
    // Gives the view the frame of that grade.
    static void colorToViewBg(View* view, E_EQUIP_COLOR color);
    static std::string weaponTypeToWord(EDT_CAREER career);
    static std::string equipTypeToWord(E_EQUIP_TYPE slot, EDT_CAREER career);
    static std::string careerToWord(int career);
    static std::string getRiseStarWord(int starCode);

    // Props by kind and type id. Without a row: empty, or white.

    static std::string getPropName(E_PROPS_TYPE kind, int typeId);
    static E_EQUIP_COLOR getPropColor(E_PROPS_TYPE kind, int typeId);
    static std::string getPropIconPath(E_PROPS_TYPE kind, int typeId);
    static const CDatasetAddition_attributeData* getAddAttData(int equipLevel, int attributeType);
    static const CDatasetAddition_valueData* getAddValueData(int id);

    // Fills the row with a picture for each open hole. The row needs a size of its own, room for two.
    static void showGemHole(GameContext* context, LinearLayout* row, const EquipSaveInfo& piece);

    // Fight power. An invalid grid gives 0 or false.

    static int calculateAttFight(int hp, int mp, int critical, int attack, int defence, int hit, int dodge,
                                 int mpRecovery);
    static int calculateEquipFight(const EquipmentGrid& piece);
    // With `toast`, the player is told why not.
    static bool canEquipInstall(int career, int level, bool toast);
    // It beats the worn piece, and no other that the hero could wear there beats it.
    static bool isFightUpTips(const EquipmentGrid& piece);
    // Worn by the hero, or by the role whose properties are shown.
    static bool isEquipOnBody(const EquipmentGrid& piece);

    // Bag and costs. False when the row is missing.

    static int getBagUsedGrids(E_PROPS_TYPE kind, bool skipBound);
    // In diamonds.
    static int getUnlockCost(const EquipmentGrid& piece);
    static bool getUpgradeCost(EquipPrice& price, int intensifyCode);
    static bool getStarCost(EquipPrice& price, int starCode);
    // The materials may include sundry 0, which stands for none.
    static bool getEquipSellPrice(const EquipSaveInfo& piece, EquipPrice& price);

    // Effects and dialogs

    static void showFightChangeEffect(int change);
    static void showGainMoneyEffect(EDT_ATTRIBUTE money, int amount);
    static void showGainPropEffect(E_PROPS_TYPE kind, int typeId);
    // "Cancel" and, on the right, "Go and buy". Null without a scene.
    static DialogCommon* showNoPropDialog(DialogCommon::Listener* listener, std::string_view message);
};
