#pragma once

// Makes the screen framework's components and enums known to scene files.
void RegisterUiComponents();
