#include "mbecalc/engine/FootprintEngine.h"

#include "data/ObservationTypes.h"
#include "math/IGeoTransform.h"
#include "math/ScalarMath.h"
#include "mbecalc/IRayTracer.h"
#include "mbecalc/engine/BeamRefraction.h"
#include "mbecalc/engine/BlockingLimits.h"
#include "mbecalc/engine/FootprintCalculateTask.h"
#include "mbecalc/engine/LaunchAngleCalcFactory.h"
#include "mbecalc/ping/PingRecord.h"
#include "mbecalc/tpu/SystemTpuTable.h"
#include "mbecalc/tpu/TpuCalculator.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/systems/SystemSbe.h"
#include "surveyconfig/vehicle/VehicleCollection.h"
#include "util/IProgress.h"
#include "util/WorkerBossSimple.h"

#include <QThreadPool>

#include <cmath>

namespace Tvl::MbeCalc {

namespace {

constexpr int32_t svpUseProfile = 1;
constexpr int confidenceLevel95 = 2;

QString progressText()
{
    return QStringLiteral("Calculating Footprints");
}

const SurveyConfig::EsProcessingSettings *settingsFor(
    const std::vector<SurveyConfig::EsProcessingSettings> &list, int32_t systemId)
{
    for (const SurveyConfig::EsProcessingSettings &settings : list) {
        if (settings.getId() == systemId)
            return &settings;
    }
    return list.empty() ? nullptr : &list.front();
}

} // namespace

FootprintEngine::FootprintEngine(const SurveyConfig::VehicleCollection &vehicles,
    IRayTracer &rayTracer,
    const std::vector<SurveyConfig::EsProcessingSettings> &processingSettings,
    Math::IGeoTransform &geoTransform)
    : m_vehicles(vehicles)
    , m_processingSettings(processingSettings)
    , m_geoTransform(geoTransform)
    , m_rayTracer(rayTracer)
{
    buildEntries();
    m_lastEntry = m_entries.end();
}

FootprintEngine::~FootprintEngine() = default;

void FootprintEngine::setUncertaintySettings(const SystemTpuTable *parameters, int32_t mode)
{
    m_uncertaintyParameters = parameters;
    m_uncertaintyMode = mode;
}

void FootprintEngine::addEntry(int32_t key, int32_t systemId, bool isLaser,
    const SurveyConfig::TransducerSetup &setup, const SurveyConfig::Vehicle &vehicle)
{
    FootprintSensorEntry &entry = m_entries[key];
    entry.systemId = systemId;
    entry.isLaser = isLaser ? 1 : 0;
    entry.launchAngleCalc.reset();
    entry.transducerSetup = &setup;
    entry.vehicle = &vehicle;
    entry.settings = nullptr;
}

void FootprintEngine::buildEntries()
{
    // Keys are the observation ids that the footprint calculator writes into
    // the pings: per head of a multibeam, the depth observation of a
    // single-beam, the first observation of a laser.
    std::map<int32_t, int32_t> kindOfSystem;
    for (const SurveyConfig::Vehicle &vehicle : m_vehicles) {
        for (const SurveyConfig::SystemBase_Ptr &system : vehicle.getSystems()) {
            const int32_t systemId = system->getId();
            if (const auto *multibeam
                = dynamic_cast<const SurveyConfig::SystemMultibeam *>(system.get())) {
                // Head i pings as the system's i-th bathymetry observation; a
                // backscatter observation may sit between two of them.
                for (int i = 0; i < multibeam->getTransducerCount(); ++i) {
                    const SurveyConfig::ObservationDef *bathymetry
                        = multibeam->findObservation(SurveyConfig::ObsMbeBathymetry, i);
                    if (bathymetry) {
                        addEntry(bathymetry->getId(), systemId, false, multibeam->getTransducer(i),
                            vehicle);
                    }
                }
            } else if (const auto *sbe
                = dynamic_cast<const SurveyConfig::SystemSbe *>(system.get())) {
                if (const SurveyConfig::ObservationDef *depth
                    = sbe->findObservation(SurveyConfig::ObsSbeDepth)) {
                    addEntry(depth->getId(), systemId, false, sbe->getTransducer(), vehicle);
                }
            } else if (const auto *laser
                = dynamic_cast<const SurveyConfig::SystemLaser *>(system.get())) {
                if (!laser->getObservations().isEmpty()) {
                    addEntry(laser->getObservations().first().getId(), systemId, true,
                        laser->getHead(), vehicle);
                }
            } else {
                continue;
            }
            kindOfSystem[systemId] = system->getKind();
        }
    }

    // Without any settings each system gets the defaults a new configuration
    // would give it, rather than a pointer to nothing.
    if (m_processingSettings.empty()) {
        for (const auto &[systemId, kind] : kindOfSystem) {
            SurveyConfig::EsProcessingSettings defaults;
            defaults.resetToDefaults(kind);
            defaults.setId(systemId);
            m_processingSettings.push_back(defaults);
        }
    }

    const double unitScale = 1.0 / m_geoTransform.linearUnits();
    for (auto &[key, entry] : m_entries) {
        entry.settings = settingsFor(m_processingSettings, entry.systemId);
        if (!entry.settings)
            continue;
        entry.launchAngleCalc
            = createLaunchAngleCalc(entry.systemId, *entry.vehicle, *entry.settings);
        entry.launchAngleCalc->setup(*entry.vehicle, *entry.transducerSetup, unitScale);
    }
}

FootprintSensorEntry *FootprintEngine::findEntry(int32_t observationId)
{
    if (m_lastEntry == m_entries.end() || m_lastEntry->first != observationId)
        m_lastEntry = m_entries.find(observationId);
    return m_lastEntry != m_entries.end() ? &m_lastEntry->second : nullptr;
}

void FootprintEngine::computeParallel(
    const std::vector<PingRecord *> &pings, const QString &text, Util::IProgress *progress)
{
    if (pings.empty())
        return;
    if (progress) {
        progress->setProgress(0);
        if (!text.isEmpty())
            progress->setText(text);
    }
    Util::WorkerBossSimple boss(progress);
    const std::vector<int> chunks
        = footprintChunkSizes(static_cast<int>(pings.size()), QThreadPool::globalInstance()->maxThreadCount());
    std::size_t next = 0;
    for (int size : chunks) {
        auto task = std::make_shared<FootprintCalculateTask>(
            m_vehicles, m_rayTracer, m_processingSettings, m_geoTransform);
        task->pings().assign(pings.begin() + static_cast<std::ptrdiff_t>(next),
            pings.begin() + static_cast<std::ptrdiff_t>(next + static_cast<std::size_t>(size)));
        next += static_cast<std::size_t>(size);
        boss.addTask(task);
    }
    boss.runTasks();
}

void FootprintEngine::compute(const std::vector<PingRecord *> &pings, Util::IProgress *progress)
{
    if (pings.empty())
        return;
    if (progress) {
        progress->setProgress(0);
        progress->setText(progressText());
    }

    for (PingRecord *ping : pings) {
        if (!ping)
            continue;
        const FootprintSensorEntry *entry = findEntry(ping->observationId);
        // A ping nobody computes would otherwise leave every beam at the
        // transducer, unmarked and so counted as a sounding.
        if (!entry || !entry->launchAngleCalc || ping->beams.empty()) {
            ping->valid = 0;
            continue;
        }
        if (entry->settings->SvpUsage == svpUseProfile) {
            const BeamEntry &middle = *ping->middleBeam();
            if (!m_rayTracer.prepare(
                    ping->pingTime(), middle.txPosition, ping->transducerDepth, 0.0)) {
                ping->valid = 0;
                continue;
            }
        }
        computePing(ping->beams.data(), ping->beamCount(), *ping, *entry, nullptr);
    }

    if (progress)
        progress->setProgress(0);
}

void FootprintEngine::computeSingleBeams(const std::vector<BeamEntry *> &beams,
    const std::vector<PingRecord *> &pings, int32_t setupId, Util::IProgress *progress)
{
    if (beams.empty() || beams.size() != pings.size())
        return;
    if (progress) {
        progress->setProgress(0);
        progress->setText(progressText());
    }

    const FootprintSensorEntry *found = nullptr;
    for (const auto &[key, entry] : m_entries) {
        if (entry.transducerSetup && entry.transducerSetup->getId() == setupId) {
            found = &entry;
            break;
        }
    }
    if (!found || !found->launchAngleCalc)
        return;
    for (size_t i = 0; i < beams.size(); ++i) {
        if (beams[i] && pings[i])
            computePing(beams[i], 1, *pings[i], *found, progress);
    }
}

void FootprintEngine::computePing(BeamEntry *beams, int count, PingRecord &ping,
    const FootprintSensorEntry &entry, Util::IProgress *progress)
{
    if (count <= 0)
        return;
    const SurveyConfig::EsProcessingSettings &settings = *entry.settings;
    ILaunchAngleCalc &calculator = *entry.launchAngleCalc;
    const bool correctAngles = !entry.isLaser && settings.BeamAngleCorrection != 0;
    const bool useProfile = settings.SvpUsage == svpUseProfile;
    const bool pitchCompensated = (ping.flags & PingRecord::PitchCompensated) != 0;
    const bool rollCompensated = (ping.flags & PingRecord::RollCompensated) != 0;

    const double k = m_geoTransform.scaleFactor(&beams[count / 2].txPosition);
    const double u = 1.0 / m_geoTransform.linearUnits();
    double kx = 1.0;
    double ky = 1.0;
    if (entry.isLaser)
        m_geoTransform.scaleFactors(kx, ky, &beams[0].txPosition);

    for (int i = 0; i < count; ++i) {
        BeamEntry &beam = beams[i];
        const float beamAngle = beam.beamAngle;
        const float tiltAngle = beam.tiltAngle;
        if (correctAngles) {
            double across = beam.beamAngle;
            double along = beam.tiltAngle;
            refractBeamAngles(
                across, along, ping.soundVelocity, m_rayTracer.surfaceSoundVelocity());
            beam.beamAngle = static_cast<float>(across);
            beam.tiltAngle = static_cast<float>(along);
            beam.cartesian = 0;
        }

        calculator.computeBeam(ping.soundVelocity, beam, pitchCompensated, rollCompensated);

        if (calculator.computesOffsets()) {
            beam.offsetE = static_cast<float>(beam.offsetE * kx * u);
            beam.offsetN = static_cast<float>(beam.offsetN * ky * u);
            beam.offsetU = static_cast<float>(beam.offsetU * u);
        } else {
            const double t = beam.oneWayTravelTime + beam.travelTimeCorrection;
            double h = 0.0;
            double d = 0.0;
            if (useProfile) {
                m_rayTracer.traceRay(t, beam.launchAngle, h, d, false);
            } else {
                const double r = t * ping.soundVelocity;
                const double launch = beam.launchAngle * Math::DegToRad;
                h = r * std::sin(launch);
                d = r * std::cos(launch);
            }
            const double horizontal = h * u * k;
            const double azimuth = beam.azimuth * Math::DegToRad;
            beam.offsetE = static_cast<float>(horizontal * std::sin(azimuth));
            beam.offsetN = static_cast<float>(horizontal * std::cos(azimuth));
            beam.offsetU = static_cast<float>(-d * u);
        }

        calculator.correctForReceiver(beam);

        if (correctAngles) {
            beam.beamAngle = beamAngle;
            beam.tiltAngle = tiltAngle;
            beam.cartesian = 0;
        }
        if (progress)
            progress->setProgress(i * 100 / count);
    }

    if (m_uncertaintyParameters && !m_uncertaintyParameters->isEmpty()) {
        TpuCalculator tpu(*m_uncertaintyParameters, m_uncertaintyMode);
        tpu.computeForPing(entry.systemId, ping, confidenceLevel95);
    }

    applyBlockingLimits(&settings, beams, count, &ping);
}

} // namespace Tvl::MbeCalc
