#pragma once

#include "game/CameraData.h"
#include "game/EnemyData.h"
#include "game/EnvironmentData.h"
#include "game/FlowData.h"
#include "game/GeneralData.h"
#include "game/GiantData.h"
#include "game/InputData.h"
#include "game/RocketData.h"
#include "game/SlowMoData.h"
#include "game/ThrowableObjectData.h"
#include "toolkit/GenericConfig.h"

// Every number that shapes the combat and the flow of a stage, in ten records by concern. Loaded
// once from the "ConfigParams" asset and shared read-only: components fetch
// ConfigParams::Instance() when created and read fields when they need them.
class ConfigParams : public VQGameplay::GenericConfig<ConfigParams>
{
public:
    static constexpr const char* TYPE_NAME = "ConfigParams";

    ::GeneralData GeneralData;
    ::SlowMoData SlowMoData;
    ::CameraData CameraData;
    ::InputData InputData;
    ::GiantData GiantData;
    ::ThrowableObjectData ThrowableObjectData;
    ::EnemyData EnemyData;
    ::RocketData RocketData;
    ::EnvironmentData EnvironmentData;
    ::FlowData FlowData;

    static void Reflect(engine::TypeBuilder<ConfigParams>& type);
};
