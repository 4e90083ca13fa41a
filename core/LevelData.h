/*
 * Describes one level as plain numbers and texts, and binds each member to a file key of the same
 * name.
 */
#pragma once

#include "engine/scene/Reflection.h"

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
    // LevelLimits rejects more than 50 columns or rows.
    int modelCol = 0;
    int modelRow = 0;
    // The "/" lists pair up by position: ids "3/7" with counts "6/9" mean six of model 3 and nine
    // of model 7.
    std::string modelIDs;
    std::string modelNums;
    std::string targetIDs;
    std::string targetNums;
    std::string scene;
    int passAwardType = 0;
    // Kept as text, unlike passAwardType, so it has to be parsed before any arithmetic.
    std::string passAwardNum;
    int modelTypes = 0;
    static void Reflect(engine::Fields<LevelData>& f) {
        // A new member needs its own Add here, or loading will not fill it.
        f.Add("mode", &LevelData::mode)
            .Add("level", &LevelData::level)
            .Add("type", &LevelData::type)
            .Add("levelTime", &LevelData::levelTime)
            .Add("triesNum", &LevelData::triesNum)
            .Add("modelPosType", &LevelData::modelPosType)
            .Add("modelScale", &LevelData::modelScale)
            .Add("modelCol", &LevelData::modelCol)
            .Add("modelRow", &LevelData::modelRow)
            .Add("modelIDs", &LevelData::modelIDs)
            .Add("modelNums", &LevelData::modelNums)
            .Add("targetIDs", &LevelData::targetIDs)
            .Add("targetNums", &LevelData::targetNums)
            .Add("scene", &LevelData::scene)
            .Add("passAwardType", &LevelData::passAwardType)
            .Add("passAwardNum", &LevelData::passAwardNum)
            .Add("modelTypes", &LevelData::modelTypes);
    }
};
