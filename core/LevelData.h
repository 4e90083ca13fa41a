#pragma once

#include <string>

// One level of the level file. The "/"-separated texts are split by the level builder.
struct LevelData {
    int mode = 0;
    int level = 0;
    int type = 0;
    int levelTime = 0;
    int triesNum = 0;
    int modelPosType = 0;
    double modelScale = 0;
    int modelCol = 0;
    int modelRow = 0;
    std::string modelIDs;
    std::string modelNums;
    std::string targetIDs;
    std::string targetNums;
    std::string scene;
    int passAwardType = 0;
    std::string passAwardNum;
    int modelTypes = 0;
};
