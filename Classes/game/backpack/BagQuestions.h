// The questions, and the parts of questions, that the bag's windows share.
#pragma once

#include "game/common/Question.h"

#include <functional>
#include <string>

class ModuleBase;
struct EquipPrice;

namespace bag {

enum TextId { kGoldText = 50040, kDiamondsText = 50041, kDeclineText = 50047, kAgreeText = 50048 };

// "Cancel" and "OK"; in the second, "OK" is green.
Question plainQuestion(std::string message, std::function<void()> onAgree);
Question greenQuestion(std::string message, std::function<void()> onAgree);
// Why a piece with a gem cannot be broken down.
Question gemsInlaidNotice();

// The markup of the gold and the materials that breaking down gives back.
std::string returnText(const EquipPrice& price);

// Closes `window` for the pet window; a hero without any pet gets a toast instead.
void leaveForPets(ModuleBase& window);

} // namespace bag
