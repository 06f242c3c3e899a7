#pragma once

#include "data/results/VehiclePosResult.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/DredgeSettings.h"

#include <QString>

#include <vector>

// A ship and a dredge tool (vehicle 50) whose outline is a box 2 m forward, 1 m across and
// 1 m deep in the groups "A" and "B"; an auxiliary system 60 on the tool carries six generic
// observations 600001..600006 for status, backfill, dump speed, switch, volume and shape.
namespace DredgeTestConfig {

constexpr int toolId = 50;
constexpr int auxId = 60;
constexpr int statusObs = 600001;
constexpr int backfillObs = 600002;
constexpr int speedObs = 600003;
constexpr int switchObs = 600004;
constexpr int volumeObs = 600005;
constexpr int shapeObs = 600006;

Tvl::SurveyConfig::SurveyConfiguration configuration(
    const std::vector<Tvl::SurveyConfig::DredgeSettings> &settings);
// Digging settings of the tool; a second tool gets the given vehicle id.
Tvl::SurveyConfig::DredgeSettings digging(int vehicleId = toolId);
// A second dredge tool vehicle with the same outline.
void addTool(Tvl::SurveyConfig::SurveyConfiguration &configuration, int vehicleId);

// A valid position of the vehicle with a flagged reference offset.
Tvl::Data::VehiclePosResult position(double time, double x, double y, double z,
    double heading = 0.0, int vehicleId = toolId);

} // namespace DredgeTestConfig
