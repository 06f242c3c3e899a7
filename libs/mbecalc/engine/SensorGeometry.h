#pragma once

#include "math/RotationMatrix3.h"

namespace Tvl::SurveyConfig {
class EsProcessingSettings;
class OffsetLocation;
class SystemBase;
class TransducerSetup;
class Vehicle;
} // namespace Tvl::SurveyConfig

namespace Tvl::MbeCalc {

class NavManager;

// Where one sounding observation sits on its vehicle, for attaching the
// navigation to its pings. Everything but the two mounting rotations is
// borrowed from the configuration and the navigation.
struct SensorGeometry
{
    const SurveyConfig::Vehicle *vehicle = nullptr;
    const SurveyConfig::EsProcessingSettings *settings = nullptr;
    const SurveyConfig::SystemBase *system = nullptr;
    const SurveyConfig::TransducerSetup *transducerSetup = nullptr;
    const SurveyConfig::OffsetLocation *txLocation = nullptr;
    const SurveyConfig::OffsetLocation *rxLocation = nullptr;
    NavManager *navManager = nullptr;
    // Set when the head gives its arrays their own lever arms; the
    // mountings are then filled from the transmitter's and receiver's angles.
    bool sectorGeometry = false;
    Math::RotationMatrix3 txMounting;
    Math::RotationMatrix3 rxMounting;
};

} // namespace Tvl::MbeCalc
