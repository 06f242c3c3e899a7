#pragma once

#include "drivers/Simulation/SimulationCalculator.h"
#include "drivers/Simulation/SimulationSettings.h"
#include "drivers/localfeed/LocalFeedWorker.h"

#include "data/results/LineOffsetResult.h"

// Sails the simulated vessel and writes, per output step, its position and
// motion, one multibeam ping and four single-beam soundings into the device's
// own port. Steered by the online widget or by the autopilot on the active line.
class SimulationWorker : public LocalFeedWorker
{
    Q_OBJECT

public:
    static constexpr qint32 firstSingleBeamChannel = 101;
    static constexpr qint32 singleBeamChannels = 4;
    static constexpr int reportIntervalMs = 1000;

    SimulationWorker();
    ~SimulationWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    // Turn rate, speed (m/s) and autopilot from the steering widget.
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    double autopilotTurnRate(double offset, double lineBearing) const;
    // What the steering widget is told every second while online.
    void reportState();

    const SimulationCalculator &vessel() const { return m_vessel; }
    const SimulationSettings &settings() const { return m_settings; }
    quint32 pingCounter() const { return m_pingCounter; }

protected:
    void tick() override;
    void onOnlineChanged(bool online) override;

private:
    SimulationCalculator m_vessel;
    SimulationSettings m_settings;
    quint32 m_pingCounter = 0;
    int m_lineSequenceNumber = 0;
    Tvl::Data::LineOffsetResult m_lineOffset;
    QTimer m_reportTimer { this };
};
