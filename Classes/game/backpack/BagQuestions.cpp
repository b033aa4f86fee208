#include "game/backpack/BagQuestions.h"

#include "data/EquipPrice.h"
#include "data/Tables.h"
#include "data/records/PropRecords.h"
#include "logic/logicPet/LogicPet.h"
#include "logic/logicProp/PropUtil.h"
#include "scene/ModuleBase.h"
#include "util/CommonTexts.h"

#include <fmt/format.h>
#include <utility>

namespace bag {

namespace {

constexpr int kGemsInlaidText = 50119;
constexpr int kNoPetText = 60057;

} // namespace

Question plainQuestion(std::string message, std::function<void()> onAgree) {
    return {.message = std::move(message),
            .left = {{.caption = clientText(kDeclineText)}},
            .right = {{.caption = clientText(kAgreeText), .action = std::move(onAgree)}}};
}

Question greenQuestion(std::string message, std::function<void()> onAgree) {
    Question question = plainQuestion(std::move(message), std::move(onAgree));
    question.right->green = true;
    return question;
}

Question gemsInlaidNotice() {
    return {.message = clientText(kGemsInlaidText), .middle = {{.caption = clientText(kAgreeText)}}};
}

std::string returnText(const EquipPrice& price) {
    std::string text = fmt::format("||FFFB5F||{} {}||FECD93||", price.m_gold, clientText(kGoldText));
    for (const auto& [typeId, count] : price.m_materials) {
        if (const auto* material = typeId > 0 ? findRow<CDatasetSundriesData>(typeId) : nullptr) {
            text += fmt::format(", {}[{}] ||FFFB5F||x{}||FECD93||", PropUtil::getColorStr(material->color),
                                material->name, count);
        }
    }
    return text;
}

void leaveForPets(ModuleBase& window) {
    if (LogicPet::getSingleton()->getPets().empty()) {
        toastText(kNoPetText);
        return;
    }
    window.close();
    ModuleBase::open(MODULE_PET);
}

} // namespace bag
