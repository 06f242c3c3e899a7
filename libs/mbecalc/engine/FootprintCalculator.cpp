#include "mbecalc/engine/FootprintCalculator.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataSbe.h"
#include "mbecalc/ping/PingRecord.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemSbe.h"

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr int32_t kindMbe = 4;
constexpr int32_t kindSbe = 5;
constexpr int32_t kindLaser = 9;

float finiteOrZero(float value)
{
    return std::isfinite(value) ? value : 0.0f;
}

std::uint8_t laserClass(std::uint16_t flags)
{
    if (flags & BeamEntry::LaserClass3)
        return 3;
    if (flags & BeamEntry::LaserClass2)
        return 2;
    if (flags & BeamEntry::LaserClass1)
        return 1;
    return 0;
}

void setPingFlag(PingRecord &ping, std::uint16_t bit, bool on)
{
    ping.flags = on ? (ping.flags | bit) : (ping.flags & ~bit);
}

} // namespace

FootprintCalculator::FootprintCalculator(const SurveyConfig::SurveyConfiguration &configuration)
    : m_configuration(configuration)
{ }

bool FootprintCalculator::calculate(PingRecord &ping, const Data::IData &rawItem)
{
    switch (rawItem.getKind()) {
    case kindMbe:
        if (const auto *mbe = dynamic_cast<const Data::RawDataMbe *>(&rawItem))
            return calculateMbe(ping, *mbe);
        break;
    case kindLaser:
        if (const auto *laser = dynamic_cast<const Data::RawDataLaser *>(&rawItem))
            return calculateLaser(ping, *laser);
        break;
    case kindSbe:
        if (const auto *sbe = dynamic_cast<const Data::RawDataSbe *>(&rawItem))
            return calculateSbe(ping, *sbe);
        break;
    default:
        break;
    }
    return false;
}

bool FootprintCalculator::skipsPing(int32_t observationId, uint32_t pingNumber) const
{
    const SurveyConfig::EsProcessingSettings *settings
        = m_configuration.getEsProcessingSettingsForObservation(observationId);
    return settings && settings->skipPing(pingNumber);
}

bool FootprintCalculator::calculateMbe(PingRecord &ping, const Data::RawDataMbe &item)
{
    const int32_t observationId = item.getSource().second;
    if (skipsPing(observationId, item.pingNumber())) {
        ping.zeroBeams();
        return false;
    }

    ping.observationId = observationId;
    ping.pingNumber = item.pingNumber();
    ping.txFrequency = static_cast<uint32_t>(item.txFrequency());
    ping.soundVelocity = item.soundVelocity();
    setPingFlag(ping, PingRecord::PitchCompensated, item.pingFlag5());
    setPingFlag(ping, PingRecord::RollCompensated, item.pingFlag4());

    const std::vector<Data::MbeBeam> &raw = item.beams();
    ping.resizeBeams(static_cast<int>(raw.size()));
    ping.zeroBeams();

    const double pingTime = item.getTime();
    for (size_t i = 0; i < raw.size(); ++i) {
        const Data::MbeBeam &in = raw[i];
        BeamEntry &beam = ping.beams[i];
        const bool detected = std::isfinite(in.travelTime) && in.travelTime != 0.0;
        beam.flags = in.flags;
        if (!detected)
            beam.flags |= BeamEntry::NoDetection;
        beam.beamAngle = finiteOrZero(in.beamAngle);
        beam.tiltAngle = finiteOrZero(in.tiltAngle);
        beam.oneWayTravelTime = std::isfinite(in.travelTime) ? in.travelTime / 2.0 : 0.0;
        beam.txTime = std::isfinite(in.delay) ? pingTime + in.delay : 0.0;
        beam.txTimeOffset = 0.0f;
        beam.cartesian = 0;
        beam.beamNumber = static_cast<std::uint16_t>(in.beamNumber);
        // A sector of -1 (none) becomes 255, which the navigation takes as the last sector.
        beam.sector = static_cast<std::uint8_t>(in.auxValue);
        beam.intensity = in.intensity;
        beam.quality = in.quality;
        beam.detectionClass = static_cast<std::uint8_t>(in.auxByte);
    }
    return !ping.beams.empty();
}

bool FootprintCalculator::calculateLaser(PingRecord &ping, const Data::RawDataLaser &item)
{
    const int32_t observationId = item.getSource().second;
    const auto pingNumber = static_cast<uint32_t>(item.pingNumber());
    if (skipsPing(observationId, pingNumber)) {
        ping.zeroBeams();
        return false;
    }

    ping.observationId = observationId;
    ping.pingNumber = pingNumber;
    ping.soundVelocity = PingRecord::LaserVelocity;
    ping.txFrequency = 0;

    const std::vector<Data::LaserPoint> &points = item.points();
    ping.resizeBeams(static_cast<int>(points.size()));
    ping.zeroBeams();

    const bool cartesian = item.polar() == 2;
    const double itemTime = item.getTime();
    for (size_t i = 0; i < points.size(); ++i) {
        const Data::LaserPoint &in = points[i];
        BeamEntry &beam = ping.beams[i];
        beam.flags = in.flags;
        beam.txTime = itemTime + in.delay;
        beam.txTimeOffset = 0.0f;
        beam.beamNumber = static_cast<std::uint16_t>(in.beamNumber);
        beam.intensity = in.intensity;
        beam.quality = in.quality;
        beam.detectionClass = laserClass(in.flags);
        if (cartesian) {
            beam.beamAngle = in.b;
            beam.tiltAngle = in.a;
            beam.oneWayTravelTime = in.c;
            beam.cartesian = 1;
            if (in.a == 0.0f && in.b == 0.0f && in.c == 0.0f)
                beam.flags |= BeamEntry::NoDetection;
        } else {
            beam.beamAngle = in.b;
            beam.tiltAngle = in.a;
            beam.oneWayTravelTime = in.c / PingRecord::LaserVelocity;
            beam.cartesian = 0;
            if (in.c == 0.0f)
                beam.flags |= BeamEntry::NoDetection;
        }
    }
    return !ping.beams.empty();
}

bool FootprintCalculator::calculateSbe(PingRecord &ping, const Data::RawDataSbe &item)
{
    ping.beams.clear();
    const auto *system = dynamic_cast<const SurveyConfig::SystemSbe *>(
        m_configuration.getSystem(item.getSourceId()));
    if (!system)
        return false;
    m_sbeSlotId = system->getSlotId();

    const SurveyConfig::ObservationDef *depth = system->findObservation(SurveyConfig::ObsSbeDepth);
    if (!depth)
        return false;
    const uint32_t pingNumber = item.getPingNumber();
    if (skipsPing(depth->getId(), pingNumber))
        return false;

    const double velocity = system->isUsedSvEnabled() && item.getSoundVelocity() != 0.0
        ? item.getSoundVelocity()
        : system->getManualSoundVelocity();
    const double draft = system->isUsedDraftEnabled() ? item.getDraft() : system->getManualDraft();

    ping.soundVelocity = velocity;
    ping.pingNumber = pingNumber;
    ping.txFrequency = 0;
    ping.observationId = depth->getId();
    ping.resizeBeams(1);
    ping.zeroBeams();

    BeamEntry &beam = ping.beams.front();
    // Without a usable velocity the sounding has no travel time, so it counts as no detection.
    const double time = (item.getDepth() - draft) / velocity;
    beam.oneWayTravelTime = velocity > 0.0 && std::isfinite(time) ? time : 0.0;
    beam.beamNumber = 1;
    beam.txTime = item.getTime();
    beam.intensity = static_cast<float>(item.getIntensity());

    const bool nadir = system->getCalculationMode() == SurveyConfig::SystemSbe::CalculationNadir;
    setPingFlag(ping, PingRecord::PitchCompensated, nadir);
    setPingFlag(ping, PingRecord::RollCompensated, nadir);
    return true;
}

bool pingRecordFromMbe(PingRecord &ping, const Data::IData &rawItem)
{
    const auto *mbe = dynamic_cast<const Data::RawDataMbe *>(&rawItem);
    if (!mbe)
        return false;
    const SurveyConfig::SurveyConfiguration empty;
    return FootprintCalculator(empty).calculateMbe(ping, *mbe);
}

bool pingRecordFromLaser(PingRecord &ping, const Data::IData &rawItem)
{
    const auto *laser = dynamic_cast<const Data::RawDataLaser *>(&rawItem);
    if (!laser)
        return false;
    const SurveyConfig::SurveyConfiguration empty;
    return FootprintCalculator(empty).calculateLaser(ping, *laser);
}

} // namespace Tvl::MbeCalc
