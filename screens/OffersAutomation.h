#pragma once

// The snapshot sections of the chest, shop, no-ads and leaderboard panels.
void RegisterOffersAutomation();
