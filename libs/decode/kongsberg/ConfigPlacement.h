#pragma once

#include "decode/kongsberg/InstallationInfo.h"

#include <QString>

#include <cstdint>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
class TransducerSetup;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::Decode::KongsbergEM {

// The vehicle's offset at exactly these distances, or a new one after the largest id.
int32_t placeOffset(SurveyConfig::Vehicle &vehicle, const QString &name, double forward,
    double starboard, double down);
int32_t nextSystemId(const SurveyConfig::Vehicle &vehicle);

// Location and mounting of one head's transmitter and, when given apart, receiver.
struct HeadPlacement
{
    QString txName;
    double tx[6] = {}; // forward, starboard, down, pitch, roll, heading
    bool separateRx = false;
    QString rxName;
    double rx[6] = {};
};
void placeHead(SurveyConfig::Vehicle &vehicle, SurveyConfig::TransducerSetup &head,
    const HeadPlacement &placement, int32_t manufacturer, int32_t modelCode);

// The recorded profile, when it has points; with its position when positioned is set.
void addRecordedProfile(SurveyConfig::SurveyConfiguration &configuration,
    const InstallationInfo &installation, bool positioned);

// Drops the offsets no system uses (the origin kept), refreshes the outline and appends.
void appendVehicle(SurveyConfig::SurveyConfiguration &configuration, SurveyConfig::Vehicle vehicle);

} // namespace Tvl::Decode::KongsbergEM
