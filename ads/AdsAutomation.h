#pragma once

// What advertising adds to the automation driver: the `ad` command of the local network and the
// `ads` section of the snapshot (counters, thresholds, cool-down, slots, banner, rewarded queue
// and what covers the screen now).
void RegisterAdsAutomation();
