#pragma once

#include "APOSetup.h"
#include "AutoPilotData.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "planning/lines/PlannedLine.h"

namespace Tvl::Data {
class LineOffsetResult;
class VehiclePosResult;
} // namespace Tvl::Data

namespace Tvl::OrvixShared {
class LinePlanning;
}

// Steers an autopilot along the active line: builds one steering record from each line-offset
// result (or vehicle position of a chosen location) and sends the enabled sentences at the
// configured rate.
class APOWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    // A position this much newer than the last one searches the nearest segment afresh.
    static constexpr double segmentCacheAge = 1.0;

    APOWorker();
    ~APOWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    const APOSetup &settings() const { return m_settings; }

    // The record as the sentences would carry it.
    AutoPilotData fromLineOffset(const Tvl::Data::LineOffsetResult &result) const;
    // False when the position has no entry for the chosen location.
    bool fromVehiclePosition(const Tvl::Data::VehiclePosResult &position, AutoPilotData &data);
    // True when something was sent.
    bool outputCycle(const AutoPilotData &data);

private:
    void takeLinePlanning(const Tvl::OrvixShared::LinePlanning &planning);
    // Section bearing and next-point bearing already true; cross-track in metres.
    void setSteering(AutoPilotData &data, double crossTrack, double sectionBearing,
        double nextPointBearing, double convergence, double k1, double k2, double k3) const;

    qint32 m_deviceId = 0;
    APOSetup m_settings;
    Tvl::Planning::PlannedLine m_activeLine;
    bool m_lineReversed = false;
    double m_lastPositionTime = 0.0;
    bool m_recording = false;
    bool m_online = false;
    // The counter that never steps at the last output cycle.
    double m_lastSendSteady = 0.0;
};
