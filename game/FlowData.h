#pragma once

#include "engine/content/ContentFwd.h"

// How a stage begins and ends. Every default keeps the template's own flow
// (a cleared stage restarts, rockets wait for their trigger, nothing is lost);
// the shipped game turns the switches on in its ConfigParams asset.
struct FlowData
{
    // On: an emptied enemy registry shows the level-complete screen (reward,
    // then the next stage) instead of restarting the stage.
    bool ShowResultScreens = false;
    // Rocket hits the giant survives in one stage; 0 means hits never end the game.
    int GiantHealth = 0;
    // On: a stage with rocket soldiers starts its attack loop
    // GeneralData.RPGSequenceStartDelay seconds after GameStarted.
    bool RocketsWithStage = false;
    // On: with no prop left to throw and soldiers standing, the game is lost.
    bool LoseWhenOutOfProps = false;

    static void Reflect(engine::TypeBuilder<FlowData>& type);
};
