#pragma once

// What the play field adds to the automation driver: the `pick` and `startlevel` commands and
// the `gameState` and `play` sections of the snapshot.
void RegisterPlayAutomation();
