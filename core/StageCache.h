#pragma once

// The current level's scratch record: stars earned and running-clock time used since the home
// screen last opened.
class StageCache {
public:
    int modeid = 0;
    int stageid = 0;
    int star = 0;
    float subTime = 0;

    void reset();
    void resetStage();
    void SubTime(float _time);
};
