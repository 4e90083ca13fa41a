#pragma once

// Makes the play field's components and enums known to scene and template files.
void RegisterPlayComponents();
