#include "calibration/CalTaskManager.h"

#include "calibration/PairQualityCalc3DFlann.h"
#include "calibration/TwoDGrid.h"
#include "project/BeamIterator.h"
#include "project/LinePair.h"
#include "project/ProjectData.h"

#include "math/ScalarMath.h"
#include "surveyconfig/TransducerSetup.h"
#include "util/IProgress.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <cmath>

namespace {

// Object areas of laser heads are compared in 3-D, everything else on the 2-D grid.
std::shared_ptr<IPairQualityCalculator> createPairQualityCalculator()
{
    const ProjectData *project = currentProject();
    if (isLaserProject() && project->projectFile.combiCreatorSettings.hasObjectArea())
        return std::make_shared<PairQualityCalc3DFlann>();
    return std::make_shared<TwoDGrid>();
}

// Index into the four-slot arrays: pitch, roll, heading, reserved.
int slotOf(int32_t parameter)
{
    return parameter == 1 ? 1 : parameter == 2 ? 0 : 2;
}

double &angleOf(Tvl::Math::sRotationDef &angles, int32_t parameter)
{
    return parameter == 1 ? angles.roll : parameter == 2 ? angles.pitch : angles.heading;
}

double angleOf(const Tvl::Math::sRotationDef &angles, int32_t parameter)
{
    return parameter == 1 ? angles.roll : parameter == 2 ? angles.pitch : angles.heading;
}

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

class SilentProgress : public Tvl::Util::IProgress
{
public:
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

// Sample standard deviation of the values around their mean; 0 for fewer than two.
double sampleDeviation(const std::vector<double> &values, double mean)
{
    if (values.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (double v : values)
        sum += (v - mean) * (v - mean);
    return std::sqrt(sum / static_cast<double>(values.size() - 1));
}

double meanOf(const std::vector<double> &values)
{
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / static_cast<double>(values.size());
}

} // namespace

void sCombiState::setupTasks(
    std::vector<std::unique_ptr<CalTask>> &tasks, int32_t parameter, double step)
{
    currentParameter = parameter;
    const double current = angleOf(angles, parameter);
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        CalTask &task = *tasks[t];
        task.angles = angles;
        angleOf(task.angles, parameter) = current + (static_cast<double>(t) - 5.5) * step;
        task.parameter = parameter;
        task.pair = &combination->pair(parameter);
        task.result = PairQualityResult();
        task.calculator->reset(*combination, parameter);
    }
}

void sCombiState::prepareTasks(
    const ProjectData &project, std::vector<std::unique_ptr<CalTask>> &tasks) const
{
    CalTask &first = *tasks.front();
    first.footprints.clear();
    first.pings.clear();
    first.lines.clear();
    const Transducer *transducer = project.findTransducer(transducerId);
    if (!transducer)
        return;
    const sLinePair &pair = combination->pair(currentParameter);
    const Tvl::Math::PointInPolygon &area = combination->area(currentParameter);
    auto it = project.createBeamIterator(pair.nFileA, pair.nFileB, transducer->observationId, true);
    while (it->next()) {
        const Tvl::MbeCalc::BeamEntry &beam = *it->currentBeam();
        if (!area.containsPoint(beam.footprintPosition()))
            continue;
        first.footprints.push_back(beam);
        first.pings.push_back(it->beamPing());
        first.lines.push_back(it->currentFileIndex());
    }
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        CalTask &task = *tasks[t];
        task.vehicles = project.effectiveVehicles;
        if (Tvl::SurveyConfig::TransducerSetup *setup
            = task.vehicles.findTransducerSetup(transducer->transducerId))
            setup->setMountingAngles(
                { task.angles.pitch, task.angles.roll, task.angles.heading, 0 });
        task.systemId = transducer->transducerId;
        task.soundVelocity = project.rayTracer().clone();
        task.processingSettings = project.workingProcessingSettings;
        if (t > 0) {
            task.footprints = first.footprints;
            task.pings = first.pings;
            task.lines = first.lines;
        }
    }
}

CalTaskManager::CalTaskManager(
    ProjectData &project, int32_t transducerId, CalculatorFactory factory)
    : m_project(project)
    , m_transducerId(transducerId)
{
    Transducer *transducer = project.findTransducer(transducerId);
    if (Tvl::SurveyConfig::TransducerSetup *setup
        = project.workingVehicles.findTransducerSetup(transducerId)) {
        const Tvl::SurveyConfig::sMountingAngles a = setup->getMountingAngles();
        m_startAngles.pitch = Tvl::Math::roundToDecimals(a.pitch, 2);
        m_startAngles.roll = Tvl::Math::roundToDecimals(a.roll, 3);
        m_startAngles.heading = Tvl::Math::roundToDecimals(a.heading, 2);
    }
    if (transducer) {
        for (std::size_t i = 0; i < transducer->combinations.size(); ++i) {
            sCombiState state;
            state.combination = &transducer->combinations[i];
            state.angles = m_startAngles;
            state.combinationIndex = static_cast<int32_t>(i);
            state.transducerId = transducerId;
            m_states.push_back(state);
        }
    }
    for (int t = 0; t < TaskCount; ++t) {
        auto task = std::make_unique<CalTask>();
        task->calculator = factory ? factory() : createPairQualityCalculator();
        m_tasks.push_back(std::move(task));
    }
}

CalTaskManager::CalTaskManager(ProjectData &project, int32_t transducerId, int32_t parameter,
    int32_t fileA, int32_t fileB)
    : CalTaskManager(project, transducerId)
{
    m_parameters = { parameter };
    m_iterationCount = 1;
    std::vector<sCombiState> kept;
    for (const sCombiState &state : m_states) {
        const sLinePair &pair = state.combination->pair(parameter);
        if ((pair.nFileA == fileA && pair.nFileB == fileB)
            || (pair.nFileA == fileB && pair.nFileB == fileA)) {
            kept.push_back(state);
            break;
        }
    }
    m_states = kept;
}

CalTaskManager::~CalTaskManager() = default;

void CalTaskManager::writeLastCalibrationValues()
{
    m_log.open(m_project.projectFile.projectFolder + QStringLiteral("/LastCalibrationValues")
            + QString::number(m_transducerId) + QStringLiteral(".txt"),
        false);
}

QString CalTaskManager::logFailure() const
{
    if (m_log.lostLineCount() == 0)
        return QString();
    // Lines that reached the file again leave no failure, only the count.
    const QString what = m_log.failure().isEmpty() ? m_log.path() : m_log.failure();
    return what + QStringLiteral(" (lines lost: %1)").arg(m_log.lostLineCount());
}

void CalTaskManager::log(const QString &line)
{
    // At once: a run that is stopped still leaves its lines.
    m_log.writeLine(line.toLatin1());
}

std::vector<double> CalTaskManager::stepList(
    int32_t parameter, int iteration, int iterations, double resolution)
{
    std::vector<double> steps { 1.0, 0.1, 0.01 };
    if (parameter == 1) {
        if (iteration > 0)
            steps.push_back(0.001);
    } else if (iteration == iterations - 1 && resolution != 0.01) {
        steps.push_back(resolution);
    }
    return steps;
}

bool CalTaskManager::runCalibration(Tvl::Util::IProgress &progress)
{
    emit onCalibrationStarted(
        m_transducerId, static_cast<int>(m_states.size()), m_iterationCount);
    m_results.clear();
    for (sCombiState &state : m_states) {
        state.angles = m_startAngles;
        state.spread = {};
        state.quality = {};
    }
    bool finished = true;
    for (int i = 0; i < static_cast<int>(m_states.size()) && finished; ++i) {
        for (int j = 0; j < m_iterationCount && finished; ++j)
            finished = combinationStep(i, j, progress);
        if (!finished)
            break;
        const sCombiState &state = m_states[static_cast<std::size_t>(i)];
        sCalibrationResult result;
        result.nTransducerID = m_transducerId;
        result.nIndex = state.combinationIndex;
        result.bIsValid = true;
        result.dPitch = state.angles.pitch;
        result.dRoll = state.angles.roll;
        result.dHeading = state.angles.heading;
        result.dPitchQuality = state.quality[0];
        result.dRollQuality = state.quality[1];
        result.dHeadingQuality = state.quality[2];
        result.dPitchStDev = state.spread[0];
        result.dRollStDev = state.spread[1];
        result.dHeadingStDev = state.spread[2];
        result.time = QDateTime::currentDateTime();
        m_results.push_back(result);
        emit onCombiFinished(result);
        log(QStringLiteral("RESULT COMBI - R:") + QString::number(i) + QLatin1Char(':')
            + fixed(result.dRoll, 3) + QStringLiteral(" P:") + fixed(result.dPitch, 3)
            + QStringLiteral(" H:") + fixed(result.dHeading, 3));
    }
    const sCalibrationResult mean = meanResult(finished);
    log(QStringLiteral("Mean Result - R:") + fixed(mean.dRoll, 3) + QStringLiteral(" P:")
        + fixed(mean.dPitch, 3) + QStringLiteral(" H:") + fixed(mean.dHeading, 3));
    m_project.setTransducerRotation(m_transducerId, m_startAngles, true, progress);
    emit onCalibrationFinished(mean);
    return finished;
}

bool CalTaskManager::combinationStep(int i, int j, Tvl::Util::IProgress &progress)
{
    sCombiState &state = m_states[static_cast<std::size_t>(i)];
    const double resolution = angleStepResolution();
    std::vector<std::vector<double>> lists;
    int total = 0;
    for (int32_t p : m_parameters) {
        lists.push_back(stepList(p, j, m_iterationCount, resolution));
        total += static_cast<int>(lists.back().size());
    }
    const int combinations = static_cast<int>(m_states.size());
    int done = 0;
    for (std::size_t n = 0; n < m_parameters.size(); ++n) {
        const int32_t p = m_parameters[n];
        const std::vector<double> &steps = lists[n];
        log(QStringLiteral("CALIBRATING COMBI:") + QString::number(i) + QStringLiteral(" PARAM:")
            + QString::number(p) + QStringLiteral(" ITERATION:") + QString::number(j));
        log(QStringLiteral("STARTING WITH ANGLES - R:") + fixed(state.angles.roll, 3)
            + QStringLiteral(" P:") + fixed(state.angles.pitch, 3) + QStringLiteral(" H:")
            + fixed(state.angles.heading, 3));
        SilentProgress silent;
        m_project.previewFootprints(state.combination->rollPair.nTransducerID, state.angles, silent);
        int repeats = 0;
        for (std::size_t k = 0; k < steps.size();) {
            state.setupTasks(m_tasks, p, steps[k]);
            state.prepareTasks(m_project, m_tasks);
            QFuture<void> run = QtConcurrent::map(
                m_tasks, [](std::unique_ptr<CalTask> &task) { runCalTask(task.get()); });
            while (!run.isFinished()) {
                QCoreApplication::processEvents();
                QThread::msleep(0);
            }
            run.waitForFinished();
            const int choice = pickBest(state);
            const int percent = (100 * done / std::max(total, 1) + 100 * (i * m_iterationCount + j))
                / std::max(m_iterationCount * combinations, 1);
            ++done;
            if (progress.setProgress(percent))
                return false;
            if (repeats < 10 && (choice == 1 || choice == 2)) {
                ++repeats;
                continue;
            }
            ++k;
        }
    }
    return true;
}

int CalTaskManager::pickBest(sCombiState &state)
{
    std::vector<const CalTask *> collected;
    for (const auto &task : m_tasks) {
        if (task->result.count > 0) {
            collected.push_back(task.get());
            log(QStringLiteral("Result - Value = ")
                + fixed(angleOf(task->angles, task->parameter), 3) + QStringLiteral(" Quality = ")
                + fixed(task->result.quality, 8));
        }
    }
    if (collected.empty())
        return 0;
    std::size_t best = 0;
    for (std::size_t n = 1; n < collected.size(); ++n) {
        if (collected[n]->result.quality < collected[best]->result.quality)
            best = n;
    }
    const CalTask &winner = *collected[best];
    const int32_t p = winner.parameter;
    angleOf(state.angles, p) = angleOf(winner.angles, p);
    state.quality[static_cast<std::size_t>(slotOf(p))] = winner.result.quality;
    state.spread[static_cast<std::size_t>(slotOf(p))] = winner.result.spread;
    const bool low = best == 0;
    const bool high = best == collected.size() - 1;
    log(QStringLiteral("Smallest Param = ") + fixed(angleOf(winner.angles, p), 8)
        + QStringLiteral(" ") + (low || high ? QStringLiteral("AT EDGE") : QString()));
    log(QStringLiteral(" ") + QString(135, QLatin1Char('-')));
    return low ? 1 : high ? 2 : 3;
}

sCalibrationResult CalTaskManager::meanResult(bool finished) const
{
    sCalibrationResult mean;
    mean.nTransducerID = m_transducerId;
    mean.nIndex = -1;
    mean.bIsValid = finished;
    mean.time = QDateTime::currentDateTime();
    const std::size_t n = m_states.size();
    if (n == 0)
        return mean;
    std::vector<double> rolls;
    std::vector<double> pitches;
    for (const sCombiState &state : m_states) {
        rolls.push_back(state.angles.roll);
        pitches.push_back(state.angles.pitch);
        mean.dPitchQuality += state.quality[0];
        mean.dRollQuality += state.quality[1];
        mean.dHeadingQuality += state.quality[2];
    }
    mean.dRoll = meanOf(rolls);
    mean.dRollStDev = sampleDeviation(rolls, mean.dRoll);
    mean.dPitch = meanOf(pitches);
    mean.dPitchStDev = sampleDeviation(pitches, mean.dPitch);
    const double reference = m_states[n / 2].angles.heading;
    std::vector<double> differences;
    for (const sCombiState &state : m_states) {
        double d = state.angles.heading - reference;
        if (d > 180.0)
            d -= 360.0;
        else if (d < -180.0)
            d += 360.0;
        differences.push_back(d);
    }
    const double meanDifference = meanOf(differences);
    mean.dHeading = reference + meanDifference;
    mean.dHeadingStDev = sampleDeviation(differences, meanDifference);
    mean.dPitchQuality /= static_cast<double>(n);
    mean.dRollQuality /= static_cast<double>(n);
    mean.dHeadingQuality /= static_cast<double>(n);
    return mean;
}
