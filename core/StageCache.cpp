/*
 * Resets the level scratch record and adds up used time.
 */
#include "core/StageCache.h"

void StageCache::reset() {
    resetStage();
    star = 0;
    subTime = 0;
}

void StageCache::resetStage() {
    modeid = 1;
    // Stars and time stay untouched here; only reset() clears them.
    stageid = 1;
}

void StageCache::SubTime(float _time) {
    subTime += _time;
}
