#pragma once

// The `clicker EPISODES SEED PACE [QUIT_PERCENT]` script command: a random player. Each episode
// starts on the home screen and makes a random number of presses, each on a random visible,
// enabled button of whatever is on screen (often tapped twice, 0.05 to 0.3 s apart, so many
// land on panels still opening or closing), or on a wanted model while a level is played;
// between presses it waits by PACE: `fast` (0 to 0.1 s), `human` (0.35 s) or `careful` (0.7 s).
// Ads that open are watched, skipped or closed at random.
//
// Every frame it checks the profile's economy against the frame before: nothing below 0, and
// every change one a press or a timed rule can make, with what pays for it in the same frame
// (gold spent only with what it bought, gold and props granted only with what earns them, the
// level advanced only with its win's stars, a level's stars credited once). A press on a panel
// that takes no presses must change nothing. After each episode a way home must exist and work:
// the home screen in `Main` with its bar and a start button that can be pressed.
//
// Each frame whose economy changed prints one `clicker: ledger ...` line, so a script that kills
// the game can check that the profile file holds the state of one of them. With QUIT_PERCENT,
// each press ends the run with that chance: the profile is made durable and the command returns
// (the script goes on, usually to `quit`). Prints a line per broken episode and a summary; any
// broken episode fails the command.
void RegisterRandomClicker();
