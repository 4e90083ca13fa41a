#pragma once

// The `playtest PROFILE DAYS [SEED [LAST]]` script command: one simulated player of the named profile
// (`Config/PlaytestProfile`) plays DAYS days of sessions from the home screen, with the app
// closed between sessions so energy refills on the wall clock, and may quit for good on the way.
// Each level and each day end goes to the game's analytics as an "Event" report under the keys
// "Playtest" and "PlaytestDay". SEED (1 unless given) makes every choice of the player; a
// player who has won level LAST stops there.
void RegisterPlaytest();
