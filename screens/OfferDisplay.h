#pragma once

#include "engine/math/Math.h"

// Shows an award that a purchase has already granted: the award's icons fly from `from` and
// the top bar shows the new values at once. The flight carries an amount of 0, so nothing is
// credited twice.
void ShowGrantedAward(int kind, engine::Vec3 from);
