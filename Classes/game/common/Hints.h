// Two ways to draw the player's eye to a view.
#pragma once

#include "app/ui/custom/BlinkBox.h"

// Sparks and the tapping finger.
inline constexpr unsigned kStrongTwinkle = BlinkBox::kSparks | BlinkBox::kGesture;

// Shows the box twinkling, or stops and hides it.
void setTwinkling(BlinkBox* box, bool twinkling, unsigned kinds = kStrongTwinkle);
// Fades the view slowly out and in again, for ever.
void startPulsing(View* view);
