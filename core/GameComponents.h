#pragma once

// Makes every component class of the game known to scene and template files. The programs and
// the content checker call it once at start; each subsystem adds its classes here.
void RegisterGameComponents();
