#pragma once

// Adds the home-and-play controller, the level's star tally and the energy bar to the
// automation snapshot, and the `home` command that returns to the home screen.
void RegisterScreensAutomation();
