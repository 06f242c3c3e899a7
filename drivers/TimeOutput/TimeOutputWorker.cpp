#include "TimeOutputWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/items/RawDataStatus.h"
#include "acquisition/timing/ClockAccess.h"
#include "acquisition/timing/QSynchronizedTimer.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"

#include <cmath>

using Tvl::Decode::Fmt::PositionOutputEncoder;
using Tvl::OrvixShared::DriverMessage;

namespace {

constexpr double knotsPerMps = 1.9438444924406046;

} // namespace

TimeOutputWorker::TimeOutputWorker()
    : m_timer(new Tvl::OrvixShared::QSynchronizedTimer(this))
{
    connect(m_timer, &Tvl::OrvixShared::QSynchronizedTimer::timeout, this, [this] { tick(); });
}

TimeOutputWorker::~TimeOutputWorker() = default;

qint32 TimeOutputWorker::tickInterval(const TimeSetup &setup)
{
    if (setup.OutputRate == 0.0) {
        return 1000;
    }
    // A rate above 2000 Hz would round to 0 ms and spin the timer.
    const double period = std::floor(1000.0 / std::fabs(setup.OutputRate) + 0.5);
    return period < 1.0 ? 1 : static_cast<qint32>(std::min(period, 1.0e9));
}

qint32 TimeOutputWorker::tickOffset(const TimeSetup &setup)
{
    return setup.OutputDelay >= 0 ? setup.OutputDelay : setup.OutputDelay + 1000;
}

double TimeOutputWorker::messageTimeAt(const TimeSetup &setup, double now)
{
    if (setup.UsedMessageID == PositionOutputEncoder::formatResonTime) {
        return now;
    }
    if (setup.OutputDelay == 0) {
        return std::round(now);
    }
    // Sent before the second it announces.
    return setup.OutputDelay < 0 ? std::ceil(now) : std::floor(now);
}

void TimeOutputWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    if (setup.driverSettings) {
        m_settings.readFromMap(setup.driverSettings->detailedSettings);
    }
    m_encoder.setFormat(m_settings.UsedMessageID);
    m_timer->setInterval(tickInterval(m_settings), tickOffset(m_settings));
    m_timer->start();
}

void TimeOutputWorker::onDriverMessage(const DriverMessage &) { }

void TimeOutputWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *offset = message.asLineOffsetResult()) {
        m_positionReceived = true;
        m_positionValid = offset->offsetFlag;
        m_latitude = offset->offsetValue1;
        m_longitude = offset->offsetValue2;
        m_height = offset->offsetValue3;
        const double s = std::sqrt((offset->offsetScale2 * offset->offsetScale2
                                       + offset->offsetScale3 * offset->offsetScale3)
            / 2.0);
        m_speed = offset->offsetSog / s * offset->offsetScale1 * knotsPerMps;
        m_course = Tvl::Math::normalizeAngle360(offset->offsetCmg + offset->offsetValue4);
    } else if (const auto *status = message.asRawDataStatus()) {
        m_online = status->online;
        if (!m_online) {
            goOffline();
        }
    } else if (const auto *logger = message.asLoggerStatus()) {
        m_recording = logger->isRecording();
    }
}

void TimeOutputWorker::goOffline()
{
    m_positionReceived = false;
    m_positionValid = true;
    m_messageTime = m_speed = m_course = 0.0;
    m_latitude = m_longitude = m_height = 0.0;
}

bool TimeOutputWorker::tick()
{
    if (!m_online || !m_positionReceived) {
        return false;
    }
    const double now = Tvl::OrvixShared::currentClockTime();
    m_messageTime = messageTimeAt(m_settings, now);
    const QByteArray bytes = m_encoder.encode(
        m_messageTime, m_latitude, m_longitude, m_height, m_speed, m_course, m_positionValid);
    emit sendOutputMessage(m_deviceId, bytes);
    DriverMessage message(m_deviceId);
    message.payload().insert(QStringLiteral("TxTime"), now);
    message.payload().insert(QStringLiteral("Message"), QString::fromLatin1(bytes));
    emit sendGuiMessage(message);
    return true;
}
