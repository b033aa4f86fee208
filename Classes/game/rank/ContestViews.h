// What the windows of the arena, the expedition, the tower and the rankings share.
#pragma once

#include "game/common/Views.h"

#include <cstdint>
#include <string>
#include <string_view>

class Drawable;
class Scope;

namespace Contest {

inline constexpr int kRankRowLayout = 10000151;
enum RankRowViewId { kRankPlace = 101, kRankName, kRankThirdColumn, kRankFourthColumn, kRankMedal, kRankStripe };

void showStripe(Views row, int id, bool striped);
// The first three places get a medal in place of their number.
void showRankRow(Views row, int place, std::string_view name, std::string_view third, std::string_view fourth);
void clearRankRow(Views row);
void playRowSound();

// The large head; empty for an unknown career.
std::string faceOf(int career);
// A picture over which a band of light sweeps.
Drawable* makeGleaming(GameContext* context, std::string_view picture, std::string_view mask, float speed);
// For ever, and each way in that many seconds.
void fadeOutAndIn(View* view, float seconds);

// Opens the properties of a ranking's entry, or the hero's when there is no such entry.
void viewRankedRole(int kind, int index);
void hideSpinnerOnProperties(Scope& scope);

} // namespace Contest
