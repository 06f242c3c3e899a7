/*
 * Turns settings, steering and bus messages into a moving vessel and sends its sentences to the
 * device's port on a timer. configure() places the vessel and starts the ticking; from then on
 * tick() moves it and writes one step of output while the device is online. Steering from the
 * widget and autopilot results from the bus both write the vessel's turn rate, so the later one
 * wins. A separate one-second timer reports the vessel's state back to the widget.
 */
#include "drivers/Simulation/SimulationWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/results/LoggerStatus.h"
#include "decode/decoders/TvlSimuSentences.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <cmath>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::DriverWorkerSetup;
using Tvl::OrvixShared::OrvixMessage;

SimulationWorker::SimulationWorker()
{
    connect(&m_reportTimer, &QTimer::timeout, this, &SimulationWorker::reportState);
    m_reportTimer.start(reportIntervalMs);
}

SimulationWorker::~SimulationWorker() = default;

void SimulationWorker::configure(const DriverWorkerSetup &setup)
{
    m_settings.fromMap(setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    // A last step time of zero marks a vessel that was never placed. A later configure() without
    // moveToInitialPos therefore leaves it where it has sailed to.
    if (m_settings.moveToInitialPos || m_vessel.lastStepTime == 0.0) {
        m_vessel.longitude = m_settings.x;
        m_vessel.latitude = m_settings.y;
        m_vessel.height = m_settings.z;
        m_vessel.lastStepTime = Tvl::OrvixShared::clockSecondsSinceStartup();
    }
    // The configured speed is in knots and the vessel's in m/s: 2 knots become about 1.029 m/s.
    m_vessel.speed = m_settings.sog * SimulationSettings::metresPerSecondPerKnot;
    m_vessel.sectorCentre = m_settings.hdg;
    m_vessel.heading = m_settings.hdg;
    m_vessel.turnRate = m_settings.turnRate;
    m_vessel.sectorWidth = m_settings.useHeadingSector ? std::fabs(m_settings.headingSector) : 0.0;
    openOwnPort(setup);
    startTicking(SimulationSettings::outputIntervalMs(m_settings.updateRate));
}

void SimulationWorker::onDriverMessage(const DriverMessage &message)
{
    // Three values are taken from the payload and the rest is ignored, so a gain sent by the
    // widget does not replace the configured one.
    SimulationSettings steering;
    steering.fromMap(message.payload());
    m_settings.turnRate = steering.turnRate;
    m_settings.sog = steering.sog;
    m_settings.useAutoSteering = steering.useAutoSteering;
    m_vessel.turnRate = steering.turnRate;
    // The widget speaks m/s.
    m_vessel.speed = steering.sog;
}

void SimulationWorker::onMessage(const OrvixMessage &message)
{
    LocalFeedWorker::onMessage(message);
    if (const Tvl::Data::LoggerStatus *status = message.asLoggerStatus()) {
        m_lineSequenceNumber = status->valueA;
    } else if (const Tvl::Data::LineOffsetResult *offset = message.asLineOffsetResult()) {
        m_lineOffset = *offset;
        if (m_settings.useAutoSteering) {
            const double rate
                = autopilotTurnRate(offset->distanceAcrossLine, offset->sectionBearing);
            // The autopilot can answer NaN; the vessel then goes straight on, as a NaN rate would
            // spoil its heading for good.
            m_vessel.turnRate = std::isnan(rate) ? 0.0 : rate;
        }
    }
}

double SimulationWorker::autopilotTurnRate(double offset, double lineBearing) const
{
    return m_vessel.autopilotTurnRate(m_settings.autoSteeringGain, offset, lineBearing);
}

// The reset flag makes the next step count no elapsed time. Without it, a minute offline at 10 m/s
// would end in a jump of 600 m.
void SimulationWorker::onOnlineChanged(bool online)
{
    // Back online the vessel goes on from where it stopped.
    if (online)
        m_vessel.reset = true;
}

void SimulationWorker::tick()
{
    if (!hasSocket() || !isOnline())
        return;
    // The sentences carry the process clock; the vessel sails on the counter, which a step
    // of the system time does not move.
    const auto [t, steady] = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
    // Read before step(), which turns the vessel: the sentence carries the heading from before
    // this step's turn.
    const double heading = m_vessel.heading;
    const Tvl::Math::Point3D position = m_vessel.step(steady);
    const SimulationSettings &s = m_settings;
    sendSentence(Tvl::Decode::writeSimuSentenceWithErrors(t, position.x, position.y, position.z,
        s.gpsQi, s.pitch, s.roll, heading, s.heave, s.posHorError, s.posHorError, s.posVerError,
        s.pitchError, s.rollError, s.headingError, s.heaveError));

    const double intensity = s.mbeUseLineSequenceNumber ? m_lineSequenceNumber : s.mbeIntensity;
    const int quality = s.mbeUseLineSequenceNumber ? m_lineSequenceNumber : s.mbeQuality;
    sendSentence(Tvl::Decode::writeMbeSentence(t, m_pingCounter, s.mbeBeamCount, s.soundVelocity,
        s.sweepWidth, s.depth, intensity, quality));
    for (qint32 i = 0; i < singleBeamChannels; ++i)
        sendSentence(Tvl::Decode::writeSbeSentence(t, firstSingleBeamChannel + i, m_pingCounter,
            s.depth, s.soundVelocity, 0.0, intensity));
    // Raised after the whole step, so the multibeam ping and the four soundings share one number.
    ++m_pingCounter;
}

void SimulationWorker::reportState()
{
    if (!isOnline())
        return;
    SimulationSettings state = m_settings;
    // The vessel's own values replace the configured ones: the autopilot changes only the vessel's
    // turn rate, and the configured speed is in knots where the widget expects m/s.
    state.turnRate = m_vessel.turnRate;
    state.sog = m_vessel.speed;
    state.hdg = m_vessel.heading;
    sendToWidget(state.toMap());
}
