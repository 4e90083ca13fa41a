#pragma once

// The `autoplay N [LOSE_EVERY]` script command: plays N levels from the home screen the way a
// player does, through the start and goal-list buttons and presses on wanted models, winning
// each level but letting every LOSE_EVERY-th (10 unless given) run out of time. When energy runs
// short it waits for it on the wall clock. Prints one line a level and a summary.
void RegisterAutoPlay();
