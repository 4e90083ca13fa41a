#pragma once

// Makes the screens' components known to scene and template files.
void RegisterScreensComponents();
