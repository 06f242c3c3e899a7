#include "drivers/WireCranePos/WireCraneDriverWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/DriverLog.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ItemValueIterator.h"
#include "data/results/DetectedObject.h"
#include "data/results/VehiclePosResult.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/NmeaChecksum.h"
#include "util/TimeConversion.h"

#include <tuple>

using Tvl::OrvixShared::DriverMessage;

WireCraneDriverWorker::WireCraneDriverWorker() = default;

WireCraneDriverWorker::~WireCraneDriverWorker() = default;

void WireCraneDriverWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_settings = WireCraneSettings();
    if (setup.driverSettings)
        m_settings.fromMap(setup.driverSettings->detailedSettings);
    const Tvl::SurveyConfig::ObservationDef *observation = setup.surveyConfiguration
        ? setup.surveyConfiguration->getObservation(m_settings.wireLengthObservationId)
        : nullptr;
    m_wireObservation = observation ? *observation : Tvl::SurveyConfig::ObservationDef();
}

void WireCraneDriverWorker::onDriverMessage(const DriverMessage &message)
{
    qCDebug(lcDrivers) << "Wire crane: message from the panel" << message.payload();
}

void WireCraneDriverWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    if (const auto *position = message.asVehiclePosResult())
        takeTop(*position);
    else if (const auto *parsed = message.asParsedData())
        takeWireLength(*parsed);
    else if (const auto *object = message.asDetectedObject())
        takeCable(*object);
}

QVector<qint32> WireCraneDriverWorker::busKinds() const
{
    QVector<qint32> kinds = DriverWorkerBase::busKinds();
    kinds << Tvl::Data::DetectedObject().getKind();
    return kinds;
}

void WireCraneDriverWorker::takeTop(const Tvl::Data::VehiclePosResult &result)
{
    const Tvl::Data::VehicleOffsetPosition *entry
        = result.getOffsetPosition(m_settings.topLocationId);
    if (!entry)
        return;
    m_top = Tvl::Math::Point3D(entry->easting, entry->northing, entry->height);
    std::tie(m_topTime, m_topUpTime) = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();
}

void WireCraneDriverWorker::takeWireLength(const Tvl::OrvixShared::Message_ParsedData &message)
{
    // Id 0 is "none chosen": it must not match the values whose sub key reads as 0.
    if (m_settings.wireLengthObservationId == 0)
        return;
    Tvl::Data::ItemValueIterator values(&message);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        if (value->observationNumber() != m_settings.wireLengthObservationId)
            continue;
        m_wireLength = Tvl::Math::applyScaleOffset(value->value.toDouble(),
            m_wireObservation.getCMinusO(), m_wireObservation.getScaleFactor(), 0);
        m_wireLengthTime = Tvl::OrvixShared::currentClockTime();
        return;
    }
}

void WireCraneDriverWorker::takeCable(const Tvl::Data::DetectedObject &object)
{
    m_cable = Tvl::Math::Point3D(object.centerEasting, object.centerNorthing, object.centerHeight);
    const Tvl::Math::Point3D offset = m_calculator.wireEndOffset(m_top, m_cable, m_wireLength);
    // The object detection keeps the detecting ping's reference position in the first
    // three values; its detection position is the centre itself.
    const Tvl::Math::Point3D reference(object.values[0], object.values[1], object.values[2]);
    const double bearing = reference.bearingTo(m_cable);

    const QString sentence = formatSentence(object.time, offset);
    emit sendOutputMessage(m_deviceId, sentence.toLatin1());

    DriverMessage message(m_deviceId);
    message.setSubType(0);
    QVariantMap &payload = message.payload();
    payload.insert(QStringLiteral("Time"), object.time);
    payload.insert(QStringLiteral("TopX"), m_top.x);
    payload.insert(QStringLiteral("TopY"), m_top.y);
    payload.insert(QStringLiteral("TopZ"), m_top.z);
    payload.insert(QStringLiteral("TopTime"), m_topTime);
    payload.insert(QStringLiteral("TopUpTime"), m_topUpTime);
    payload.insert(QStringLiteral("CableX"), m_cable.x);
    payload.insert(QStringLiteral("CableY"), m_cable.y);
    payload.insert(QStringLiteral("CableZ"), m_cable.z);
    payload.insert(QStringLiteral("BearingToCable"), bearing);
    payload.insert(QStringLiteral("WL"), m_wireLength);
    payload.insert(QStringLiteral("WLTime"), m_wireLengthTime);
    payload.insert(QStringLiteral("OutputMessage"), sentence);
    emit sendGuiMessage(message);
}

QString WireCraneDriverWorker::formatSentence(double time, const Tvl::Math::Point3D &offset)
{
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    Tvl::Util::splitSeconds(time, year, month, day, hour, minute, second, millisecond);
    // asprintf writes in the C locale; hundredths are cut, not rounded.
    QString sentence
        = QString::asprintf("$PSIMSSB,%02d%02d%02d.%02d,B01,A,,C,E,M,%.3f,%.3f,%.3f,0.01,N,,", hour,
            minute, second, millisecond / 10, offset.x, offset.y, -offset.z);
    Tvl::Util::appendNmeaChecksum(sentence);
    return sentence + QStringLiteral("\r\n");
}
