#pragma once

#include "TimeSetup.h"

#include "acquisition/drivers/DriverWorkerBase.h"
#include "decode/formats/PositionOutputEncoder.h"

namespace Tvl::OrvixShared {
class QSynchronizedTimer;
}

// Sends one time message (ZDA, GGA, RMC, Trimble or Reson time) per clock-aligned tick, with
// the latest line-offset position, while the acquisition's input and output run.
class TimeOutputWorker : public Tvl::OrvixShared::DriverWorkerBase
{
    Q_OBJECT

public:
    TimeOutputWorker();
    ~TimeOutputWorker() override;

    void configure(const Tvl::OrvixShared::DriverWorkerSetup &setup) override;
    void onDriverMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    void onMessage(const Tvl::OrvixShared::OrvixMessage &message) override;

    // The output cycle; true when a message went out.
    bool tick();

    // Whole milliseconds between ticks, at least 1.
    static qint32 tickInterval(const TimeSetup &setup);
    // The phase of the ticks after each whole interval of clock time.
    static qint32 tickOffset(const TimeSetup &setup);
    // The time a message sent at that clock time announces.
    static double messageTimeAt(const TimeSetup &setup, double now);

    const TimeSetup &settings() const { return m_settings; }
    const Tvl::OrvixShared::QSynchronizedTimer &timer() const { return *m_timer; }

private:
    void goOffline();

    Tvl::OrvixShared::QSynchronizedTimer *m_timer = nullptr;
    qint32 m_deviceId = 0;
    TimeSetup m_settings;
    Tvl::Decode::Fmt::PositionOutputEncoder m_encoder;
    bool m_online = false;
    bool m_positionReceived = false;
    bool m_positionValid = true;
    bool m_recording = false;
    double m_messageTime = 0.0;
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_height = 0.0;
    // Knots.
    double m_speed = 0.0;
    double m_course = 0.0;
};
