/*
 * Turns sensor readings from the bus into a bucket angle and a sentence for the pseudo port.
 * Position results only refresh the stick's pitch and heading; parsed sensor data and shape
 * changes go through react, which re-zeroes if due, computes, fills the status and writes the
 * sentence. configure has to run first, because it loads the settings, the offsets and the
 * detectors that the other methods use. A re-zeroing changes m_localCmO, which enters the next
 * auxiliary reading and not the one being computed.
 */
#include "BucketAngleWorker.h"

#include "acquisition/bus/OrvixMessage.h"
#include "acquisition/drivers/MakeDriverMessage.h"
#include "acquisition/io/PortPseudo.h"
#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/timing/ClockAccess.h"
#include "data/ItemValueIterator.h"
#include "data/ObservationTypes.h"
#include "data/raw/RawDataMotion.h"
#include "data/results/VehiclePosResult.h"
#include "decode/decoders/ManualInputSentence.h"
#include "math/ScalarMath.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"

#include "BucketAngleOnlineState.h"

#include <algorithm>
#include <cmath>
#include <tuple>

using Tvl::OrvixShared::DriverMessage;
using Tvl::OrvixShared::makeDriverMessage;

namespace {

constexpr qint32 auxiliaryKind = 3;
constexpr qint32 motionKind = 2;

// The system numbers of the sentence: the auxiliary system and the two shells.
constexpr qint32 auxSystem = 0;
constexpr qint32 shells[] = { 1, 2 };

} // namespace

BucketAngleWorker::BucketAngleWorker(std::weak_ptr<Tvl::IO::PortPseudo> port)
    : m_port(std::move(port))
{
    // Each calibration that carries a scale restarts this single-shot timer, so several in quick
    // succession end in one save request, holding the settings as they are when the timer fires.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this,
        [this] { emit sendSaveOfflineSettingsRequest(m_deviceId, m_settings.toMap()); });
}

BucketAngleWorker::~BucketAngleWorker() = default;

void BucketAngleWorker::configure(const Tvl::OrvixShared::DriverWorkerSetup &setup)
{
    m_deviceId = setup.deviceId;
    m_settings.fromMap(
        setup.driverSettings ? setup.driverSettings->detailedSettings : QVariantMap());
    BucketAngleOnlineState state;
    if (setup.onlineSettings) {
        state.fromMap(*setup.onlineSettings);
    }
    m_localCmO = state.LocalCmO;
    // The stored shape is resumed only for a grab whose shape is not selected by an observation;
    // with a selecting observation the index comes from the bus.
    if (m_settings.ShapeSelObsID == 0 && m_settings.Type == BucketAngleSetup::CylinderFlowGrab) {
        m_shapeIndex = state.LastShapeIndex;
    }
    if (setup.surveyConfiguration) {
        const Tvl::SurveyConfig::SurveyConfiguration &config = *setup.surveyConfiguration;
        // The sign of InputID selects the source: -5 means the pitch of motion system 5, while 0
        // and above is an observation number. If the lookup finds nothing, offset and scale keep
        // their values.
        if (m_settings.InputID < 0) {
            if (const auto *motion = dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(
                    config.getSystem(-m_settings.InputID))) {
                m_configuredOffset = motion->getPitchCMinusO();
                m_configuredScale = 1.0;
                m_extraScale = 1.0;
            }
        } else if (const auto *observation = config.getObservation(m_settings.InputID)) {
            m_configuredOffset = observation->getCMinusO();
            m_configuredScale = observation->getScaleFactor();
        }
    }
    if (m_settings.shapeCount() == 1) {
        m_shapeIndex = 0;
    }
    // Detectors and extra scale are read from the current shape, so they have to follow the choice
    // of the shape index above.
    setUpDetectors();
    m_extraScale
        = m_settings.isFlowType() ? m_settings.shapeParameters(m_shapeIndex).ExtraScaleFactor : 1.0;
}

// Places the two trigger lengths inside the cylinder's travel: with DGMin 1.0, DGMax 3.0 and a
// threshold of 0.1 they lie at 1.1 and 2.9. They depend on the shape, so this has to be repeated
// after each change of shape.
void BucketAngleWorker::setUpDetectors()
{
    const ShapeParameters shape = m_settings.shapeParameters(m_shapeIndex);
    const bool flow = m_settings.isFlowType();
    m_minimum.setUp(flow && m_settings.FlowCalMinActive, true,
        shape.DGMin + m_settings.DistanceThreshold, m_settings.SteadyPeriod,
        m_settings.MaxFluctuation);
    m_maximum.setUp(flow && m_settings.FlowCalMaxActive, false,
        shape.DGMax - m_settings.DistanceThreshold, m_settings.SteadyPeriod,
        m_settings.MaxFluctuation);
}

void BucketAngleWorker::onDriverMessage(const DriverMessage &message)
{
    const QVariantMap &payload = message.payload();
    if (message.subType() == CodeCalibration) {
        // The new offset takes effect with the next auxiliary reading. Only a scale is written
        // into the shape's settings and leads to a save request.
        m_localCmO = payload.value(QStringLiteral("CMO")).toDouble();
        if (payload.value(QStringLiteral("UseSF")).toBool() && m_shapeIndex >= 0
            && m_shapeIndex < m_settings.shapeCount()) {
            m_settings.shapes[m_shapeIndex].ExtraScaleFactor
                = payload.value(QStringLiteral("SF")).toDouble();
            m_saveTimer.start();
        }
    } else if (message.subType() == CodeShape) {
        // The widget counts shapes from 0. With three shapes a request for 7 gives index 2 and one
        // for -1 gives 0.
        const int wanted = std::max(0,
            std::min(
                payload.value(QStringLiteral("SHAPE_INDEX")).toInt(), m_settings.shapeCount() - 1));
        if (wanted != m_shapeIndex) {
            m_shapeIndex = wanted;
            // Computes at once from the last sensor value, so that the new shape shows without
            // waiting for another reading.
            react(true, false);
        }
    }
}

void BucketAngleWorker::onMessage(const Tvl::OrvixShared::OrvixMessage &message)
{
    // A position is only remembered; the next sensor value or shape change uses it. This keeps the
    // output at the pace of the sensor.
    if (const Tvl::Data::VehiclePosResult *position = message.asVehiclePosResult()) {
        if (position->vehicleId == m_settings.StickObjectID) {
            m_stickPitch = position->pitch;
            // Adding the convergence turns the grid heading into a true heading; the sum can leave
            // the range of a circle, hence the normalization.
            m_stickHeading
                = Tvl::Math::normalizeAngle360(position->gridHeading + position->gridConvergence);
        }
        return;
    }
    const Tvl::OrvixShared::Message_ParsedData *parsed = message.asParsedData();
    if (!parsed || !parsed->item()) {
        return;
    }
    const Tvl::Data::IRawData &item = *parsed->item();
    bool shapeChanged = false;
    bool newValue = false;
    if (m_settings.InputID >= 0) {
        if (item.getKind() == auxiliaryKind) {
            newValue = takeAuxiliary(item, shapeChanged);
        }
    } else if (item.getKind() == motionKind && item.getSourceId() == -m_settings.InputID) {
        newValue = takeMotion(item);
    }
    react(shapeChanged, newValue);
}

// Reads the whole item without stopping at the first match, because the measurement and the shape
// selection may arrive together. The return value tells of a new measurement, shapeChanged of a
// new shape.
bool BucketAngleWorker::takeAuxiliary(const Tvl::Data::IRawData &item, bool &shapeChanged)
{
    bool newValue = false;
    Tvl::Data::ItemValueIterator values(&item);
    while (const Tvl::Data::ItemValue *value = values.next()) {
        const qint32 observation = value->observationNumber();
        if (observation == m_settings.InputID) {
            // The configured correction comes first, then the local offset, then the extra scale:
            // a corrected 2.0 with local offset 0.5 and extra scale 1.2 gives 3.0. The corrected
            // value is kept apart because reZero solves for the local offset from it.
            m_correctedMeasurement = Tvl::Math::applyScaleOffset(
                value->value.toDouble(), m_configuredOffset, m_configuredScale, 0);
            m_sensorValue = (m_correctedMeasurement + m_localCmO) * m_extraScale;
            m_measurementTime = item.getTime();
            newValue = true;
        } else if (m_settings.ShapeSelObsID != 0 && observation == m_settings.ShapeSelObsID) {
            // The observation counts shapes from 1, so 2 selects index 1. With three shapes, 0
            // gives index 0 and 9 gives index 2.
            const int index
                = std::max(0, std::min(value->value.toInt() - 1, m_settings.shapeCount() - 1));
            if (index != m_shapeIndex) {
                m_shapeIndex = index;
                shapeChanged = true;
            }
        }
    }
    return newValue;
}

bool BucketAngleWorker::takeMotion(const Tvl::Data::IRawData &item)
{
    const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(&item);
    if (!motion) {
        return false;
    }
    // The pitch takes neither the local offset nor the extra scale, so both members hold the same
    // value here.
    m_correctedMeasurement = m_sensorValue
        = (motion->getPitch() + m_configuredOffset) * m_configuredScale;
    m_measurementTime = item.getTime();
    return true;
}

// The callers have already stored the new index; this brings the detectors and the extra scale in
// line with it.
void BucketAngleWorker::changeShape(int index)
{
    m_shapeIndex = index;
    setUpDetectors();
    m_extraScale = m_settings.shapeParameters(m_shapeIndex).ExtraScaleFactor;
}

void BucketAngleWorker::react(bool shapeChanged, bool newValue)
{
    if (shapeChanged) {
        changeShape(m_shapeIndex);
    } else if (!newValue) {
        // Without a new shape or value the item did not concern this driver, and no sentence is
        // written.
        return;
    }
    const bool flow = m_settings.isFlowType();
    if (flow && (m_settings.FlowCalMinActive || m_settings.FlowCalMaxActive)) {
        // The time passed in is that of the previous computation, as m_updateSteady is refreshed
        // further down. The maximum is fed only if the minimum did not fire, so one value
        // re-zeroes at one end at most.
        if (m_minimum.feed(m_updateSteady, m_sensorValue)) {
            reZero(true);
        } else if (m_maximum.feed(m_updateSteady, m_sensorValue)) {
            reZero(false);
        }
    }
    m_calculator.setShape(m_settings, m_shapeIndex);
    const BucketAngleResult result = m_calculator.compute(m_stickPitch, m_sensorValue);
    if (flow) {
        m_status.RawFlowCounterObs = m_correctedMeasurement;
        m_status.CylinderLength = m_sensorValue;
    }
    m_status.ShapeIndex = m_shapeIndex;
    m_status.BucketAngleAbsolute = result.AbsoluteAngle;
    m_status.BucketAngleRelative = result.RelativeAngle;
    m_status.LimitedCylinderLength = result.LimitedCylinderLength;
    m_status.CmOConfig = m_configuredOffset;
    m_status.SFConfig = m_configuredScale;
    m_status.LastCmOLocal = m_localCmO;
    m_status.LastExtraSF = m_extraScale;
    // One call yields both the clock time for display and the steady counter for measuring
    // intervals.
    std::tie(m_status.UpdateTime, m_updateSteady)
        = Tvl::OrvixShared::currentClockTimeAndSecondsSinceStartup();

    writeSentence(result);

    // The sentence goes out with each computation, but the widget is sent a status only when more
    // than statusInterval has passed since the last one.
    if (flow && std::abs(m_updateSteady - m_lastStatusSteady) > statusInterval) {
        m_lastStatusSteady = m_updateSteady;
        sendToWidget(CodeStatus, m_status.toMap());
    }
}

void BucketAngleWorker::reZero(bool atMinimum)
{
    const ShapeParameters shape = m_settings.shapeParameters(m_shapeIndex);
    const double target = atMinimum ? shape.DGMin : shape.DGMax;
    // Solves (corrected + local) * extra = target for the local offset. With target 3.0, extra
    // scale 1.5 and corrected 1.8 it is 2.0 - 1.8 = 0.2, and (1.8 + 0.2) * 1.5 gives 3.0 again. A
    // zero scale would divide by zero, so the offset becomes 0.
    m_localCmO = m_extraScale == 0.0 ? 0.0 : target / m_extraScale - m_correctedMeasurement;
    BucketAngleOnlineState state;
    state.LocalCmO = m_localCmO;
    state.CalibrateAcquireCount = 0;
    state.LastCalibrationTime = Tvl::OrvixShared::currentClockTime();
    state.LastShapeIndex = 0;
    sendToWidget(CodeAutoCalibration, state.toMap());
}

void BucketAngleWorker::writeSentence(const BucketAngleResult &result)
{
    using namespace Tvl::SurveyConfig;
    const ShapeParameters shape = m_settings.shapeParameters(m_shapeIndex);
    Tvl::Decode::ObservationSlotMap values;
    values[{ auxSystem, ObsDeltaPitch }] = result.RelativeAngle;
    // Written counting from 1, the same way the selecting observation counts.
    values[{ auxSystem, ObsGeneric1 }] = m_status.ShapeIndex + 1;
    values[{ auxSystem, ObsRange }] = result.LimitedCylinderLength;
    for (const qint32 shell : shells) {
        values[{ shell, ObsPitch }] = result.AbsoluteAngle;
        values[{ shell, ObsRoll }] = 0.0;
        values[{ shell, ObsHeading }] = m_stickHeading;
        // Both shells get the same attitude; the position slots depend on the type. A grab gets
        // the fixed offsets of its shape, the distance-only type the measured length along the
        // forward axis, and other types leave these slots out.
        if (m_settings.Type == BucketAngleSetup::CylinderFlowGrab) {
            values[{ shell, ObsUsblFwd }] = shape.HorEX;
            values[{ shell, ObsUsblDwn }] = shape.VerEX;
            values[{ shell, ObsUsblStbd }] = 0.0;
        } else if (m_settings.Type == BucketAngleSetup::CylinderFlowDistanceOnly) {
            values[{ shell, ObsUsblStbd }] = 0.0;
            values[{ shell, ObsUsblFwd }] = result.LimitedCylinderLength;
            values[{ shell, ObsUsblDwn }] = 0.0;
        }
    }
    // Carries the time of the measurement, not of the writing; after a mere change of shape that
    // is still the time of the last reading.
    const QString sentence
        = Tvl::Decode::writeManualInputSentence(m_measurementTime, false, false, values);
    // The worker does not own the port: once it is gone the lock fails and the sentence is
    // dropped.
    if (const auto port = m_port.lock()) {
        port->pushData(sentence.toUtf8());
    }
}

void BucketAngleWorker::sendToWidget(int code, const QVariantMap &payload)
{
    emit sendGuiMessage(makeDriverMessage(m_deviceId, code, payload));
}
