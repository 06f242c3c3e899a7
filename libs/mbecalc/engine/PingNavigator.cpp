#include "mbecalc/engine/PingNavigator.h"

#include "data/ObservationTypes.h"
#include "mbecalc/nav/INavManagerAccess.h"
#include "mbecalc/nav/NavManager.h"
#include "mbecalc/nav/PositionRecord.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <algorithm>
#include <cmath>

namespace Tvl::MbeCalc {

namespace {

// A change of attitude below this many degrees keeps the rotation built last.
constexpr double attitudeTolerance = 0.05;

// The first vehicle whose systems hold the id.
const SurveyConfig::Vehicle *findVehicleOfSystem(
    const SurveyConfig::VehicleCollection &vehicles, int32_t systemId)
{
    for (const SurveyConfig::Vehicle &vehicle : vehicles) {
        if (vehicle.getSystems().findSystemById(systemId))
            return &vehicle;
    }
    return nullptr;
}

const SurveyConfig::OffsetLocation *locationOf(
    const SurveyConfig::Vehicle &vehicle, int32_t offsetId)
{
    return SurveyConfig::findOffsetLocation(vehicle.getOffsets(), offsetId);
}

bool attitudeChanged(const AttitudeRecord &a, const AttitudeRecord &b)
{
    return std::fabs(a.pitch - b.pitch) > attitudeTolerance
        || std::fabs(a.roll - b.roll) > attitudeTolerance
        || std::fabs(a.heading - b.heading) > attitudeTolerance;
}

Math::Point3D rotated(const Math::RotationMatrix3 &matrix, const Math::Point3D &point)
{
    Math::Point3D p = point;
    matrix.rotate(p.x, p.y, p.z);
    return p;
}

} // namespace

PingNavigator::PingNavigator(
    const SurveyConfig::SurveyConfiguration &configuration, INavManagerAccess &navigation)
    : m_configuration(configuration)
    , m_navigation(navigation)
{
    for (const SurveyConfig::SystemBase *system : configuration.getSystems(0))
        addSystem(system->getId());
}

PingNavigator::PingNavigator(const SurveyConfig::SurveyConfiguration &configuration,
    INavManagerAccess &navigation, int32_t systemId)
    : m_configuration(configuration)
    , m_navigation(navigation)
{
    addSystem(systemId);
}

void PingNavigator::addGeometry(int32_t key, const SensorGeometry &geometry)
{
    SensorGeometry &g = m_geometry[key];
    g = geometry;
    g.sectorGeometry = geometry.transducerSetup->getRotateSeparately();
    if (g.sectorGeometry) {
        const SurveyConfig::sMountingAngles &tx = geometry.transducerSetup->getTxMounting();
        const SurveyConfig::sMountingAngles &rx = geometry.transducerSetup->getRxMounting();
        g.txMounting.setAngles(tx.pitch, tx.roll, tx.heading, 0);
        g.rxMounting.setAngles(rx.pitch, rx.roll, rx.heading, 0);
    }
}

void PingNavigator::addSystem(int32_t systemId)
{
    const SurveyConfig::Vehicle *vehicle = findVehicleOfSystem(m_configuration.vehicles, systemId);
    if (!vehicle)
        return;
    const SurveyConfig::SystemBase_Ptr system = vehicle->getSystems().findSystemById(systemId);
    const SurveyConfig::EsProcessingSettings *settings
        = m_configuration.getEsProcessingSettings(systemId);
    NavManager *navManager = m_navigation.getNavManager(vehicle->getId());
    if (!system || !settings || !navManager)
        return;

    SensorGeometry base;
    base.vehicle = vehicle;
    base.settings = settings;
    base.system = system.get();
    base.navManager = navManager;

    if (const auto *multibeam = dynamic_cast<const SurveyConfig::SystemMultibeam *>(system.get())) {
        // Head i pings as the system's i-th bathymetry observation.
        for (int i = 0; i < multibeam->getTransducerCount(); ++i) {
            const SurveyConfig::TransducerSetup &head = multibeam->getTransducer(i);
            const SurveyConfig::ObservationDef *bathymetry
                = multibeam->findObservation(SurveyConfig::ObsMbeBathymetry, i);
            SensorGeometry g = base;
            g.transducerSetup = &head;
            g.txLocation = locationOf(*vehicle, head.getTxOffsetId());
            g.rxLocation = locationOf(*vehicle, head.getRxOffsetId());
            if (bathymetry && g.txLocation && g.rxLocation)
                addGeometry(bathymetry->getId(), g);
        }
    } else if (const auto *sbe = dynamic_cast<const SurveyConfig::SystemSbe *>(system.get())) {
        for (const SurveyConfig::ObservationDef &observation : sbe->getObservations()) {
            if (observation.getObsType() != SurveyConfig::ObsSbeDepth)
                continue;
            SensorGeometry g = base;
            g.transducerSetup = &sbe->getTransducer();
            g.txLocation = g.rxLocation = locationOf(*vehicle, observation.getOffsetId());
            if (g.txLocation)
                addGeometry(observation.getId(), g);
        }
    } else if (const auto *laser = dynamic_cast<const SurveyConfig::SystemLaser *>(system.get())) {
        SensorGeometry g = base;
        g.transducerSetup = &laser->getHead();
        g.txLocation = g.rxLocation = locationOf(*vehicle, laser->getHead().getTxOffsetId());
        if (g.txLocation && !laser->getObservations().isEmpty())
            addGeometry(laser->getObservations().first().getId(), g);
    }
}

bool PingNavigator::attachNavigation(PingRecord &ping)
{
    ping.valid = 1;
    ping.transducerDepth = 0.0f;
    m_transmitLookups = 0;
    m_receiveLookups = 0;

    const auto found = m_geometry.find(ping.observationId);
    if (found == m_geometry.end() || !found->second.system->isEnabled()) {
        ping.valid = 0;
        return false;
    }
    const SensorGeometry &g = found->second;
    const double latency = g.system->getLatency();
    const SurveyConfig::OffsetLocation &tx = *g.txLocation;
    const SurveyConfig::OffsetLocation &rx = *g.rxLocation;
    ping.txLeverArm = { tx.getForward(), tx.getStarboard(), tx.getDown() };
    ping.rxLeverArm = { rx.getForward(), rx.getStarboard(), rx.getDown() };

    AttitudeRecord attitude;
    PositionRecord position;
    for (size_t i = 0; i < ping.beams.size(); ++i) {
        BeamEntry &beam = ping.beams[i];
        beam.txTimeOffset = static_cast<float>(latency);
        // The stored offset, not the latency itself: the same value the
        // receive pass and the ping time use, and equal for beams of one
        // transmission.
        const double t = beam.pingTime();
        if (i > 0) {
            const BeamEntry &previous = ping.beams[i - 1];
            // Beams of one transmission share its navigation.
            if (t == previous.txTime - previous.txTimeOffset && beam.sector == previous.sector) {
                beam.txPosition = previous.txPosition;
                beam.txPitch = previous.txPitch;
                beam.txRoll = previous.txRoll;
                beam.txHeading = previous.txHeading;
                beam.txHeave = previous.txHeave;
                continue;
            }
        }
        ++m_transmitLookups;
        if (g.navManager->attitudeAndTrackAt(t, attitude, position, tx.getId())) {
            ping.transducerDepth = static_cast<float>(-position.height2);
            applyNavigation(beam, false, attitude, position, g);
        } else {
            ping.valid = 0;
        }
    }

    if (ping.valid) {
        for (BeamEntry &beam : ping.beams) {
            double t = beam.txTime - beam.txTimeOffset;
            if (!beam.cartesian)
                t += 2.0 * beam.oneWayTravelTime;
            ++m_receiveLookups;
            if (g.navManager->attitudeAndTrackAt(t, attitude, position, rx.getId()))
                applyNavigation(beam, true, attitude, position, g);
            else
                ping.valid = 0;
        }
    }
    return ping.valid != 0;
}

void PingNavigator::applyNavigation(BeamEntry &beam, bool receiver, const AttitudeRecord &attitude,
    const PositionRecord &position, const SensorGeometry &g)
{
    const bool noDetection = beam.cartesian
        ? beam.tiltAngle == 0.0f && beam.beamAngle == 0.0f && beam.oneWayTravelTime == 0.0
        : beam.oneWayTravelTime == 0.0;
    if (noDetection)
        beam.flags |= BeamEntry::NoDetection;
    if (position.qualityFlags != 0 && g.settings->BlockPosInvalid)
        beam.flags |= BeamEntry::NavigationFlagged;

    Math::Point3D at(position.x, position.y, position.z);
    if (g.sectorGeometry) {
        if (!m_cachedAttitude || attitudeChanged(attitude, *m_cachedAttitude)) {
            m_attitudeMatrix.setAngles(attitude.pitch, attitude.roll, attitude.heading, 0);
            m_cachedAttitude = attitude;
        }
        Math::Point3D arm;
        if (receiver) {
            arm = rotated(g.rxMounting, g.transducerSetup->getHeadVector());
        } else {
            // A sector beyond the list takes the last one; a head without
            // sector lever arms transmits from its offset location.
            const auto &sectors = g.transducerSetup->getHeadPoints();
            if (!sectors.isEmpty()) {
                const int index = std::min<int>(beam.sector, sectors.size() - 1);
                arm = rotated(g.txMounting, sectors.at(index));
            }
        }
        m_attitudeMatrix.rotateToEnu(arm.x, arm.y, arm.z);
        // Lever arms are metres; positions are in the projection's units.
        const double k = g.navManager->unitScale();
        at = at + Math::Point3D(arm.x * k, arm.y * k, arm.z * k);
    }

    if (receiver) {
        beam.rxPosition = at;
        beam.rxPitch = static_cast<float>(attitude.pitch);
        beam.rxRoll = static_cast<float>(attitude.roll);
        beam.rxHeading = static_cast<float>(attitude.heading);
        beam.rxHeave = static_cast<float>(attitude.heave);
    } else {
        beam.txPosition = at;
        beam.txPitch = static_cast<float>(attitude.pitch);
        beam.txRoll = static_cast<float>(attitude.roll);
        beam.txHeading = static_cast<float>(attitude.heading);
        beam.txHeave = static_cast<float>(attitude.heave);
    }
}

} // namespace Tvl::MbeCalc
