#pragma once

#include "GrabCalibrationCollection.h"
#include "GrabDefinition.h"
#include "GrabDredgingSettings.h"

#include "decode/parsers/GrabDredgingRecord.h"

#include <array>

// What the crane shows now: wire lengths as measured, boom angle, tip distance and the
// tracked positions (same order as a calibration set's).
struct GrabObservation
{
    std::array<Tvl::Data::VehicleOffsetPosition, GrabCalibrationSet::PositionCount> positions {};
    double frontWireLength = 0.0;
    double backWireLength = 0.0;
    double boomAngle = 0.0;
    double tipDistance = 0.0;
};

// Turns the wire lengths into the depths of the sheave blocks and shell tips below the top
// sheave, the shell opening and the open or closed state of one calibrated grab.
class GrabComputation
{
public:
    GrabComputation(const GrabDredgingSettings &settings, const Dredging::GrabDefinition &grab);

    // Fills the record's geometry fields. Without a closed calibration nothing is known and
    // the record stays as it was (false). Without an open calibration the opening travel is
    // unknown: the grab is taken as closed, with angle and state 0.
    bool compute(const GrabCalibration &calibration, const GrabObservation &now,
        Tvl::Decode::GrabDredgingRecord &record) const;

private:
    const GrabDredgingSettings &m_settings;
    const Dredging::GrabDefinition &m_grab;
};
