/*
 * Replays recorded result files through a DredgingCore and passes each tool update to the
 * consumer. The files are first sorted by start time and paired with their raw files; each pair
 * then gets a core of its own, set up from the configuration recorded in the raw file.
 * Observations are read from the raw file in full before the positions are stepped through, and
 * those older than a position are applied just before it. Errors are collected as texts along the
 * way, and a failed pair does not stop the ones after it.
 */
#include "modules/dredging/DredgingReplayer.h"

#include "modules/dredging/DredgingCore.h"
#include "shared/IDredgingPointConsumer.h"

#include "data/RawDataRouting.h"
#include "data/raw/RawData.h"
#include "data/results/VehiclePosResult.h"
#include "decode/files/RawReadResult.h"
#include "decode/tvlraw/ReaderTvlRaw.h"
#include "grid/replay/ResultReplaySource.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"

#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace Tvl::Dredge {

namespace {

constexpr qint32 kindAuxiliary = 3;

// A null progress means that nobody can cancel.
bool cancelled(Util::IProgress *progress)
{
    return progress && progress->isCancelled();
}

// Passes on the answer of setProgress, which readObservations takes as a request to stop when it
// is true.
bool report(Util::IProgress *progress, int percent)
{
    return progress && progress->setProgress(percent);
}

} // namespace

// The consumer is borrowed and used without a null check, so it must be valid and outlive every
// replay.
DredgingReplayer::DredgingReplayer(IDredgingPointConsumer *consumer, QObject *parent)
    : QObject(parent)
    , m_consumer(consumer)
{ }

DredgingReplayer::~DredgingReplayer() = default;

bool DredgingReplayer::replayFiles(const QStringList &resultFiles, Util::IProgress *progress)
{
    if (!prepare(resultFiles))
        return false;
    Util::ProgressStepRelay files(progress, m_resultFiles.size());
    for (int i = 0; i < m_resultFiles.size(); ++i) {
        // The relay is passed only when there is a real progress behind it, so that the null
        // checks further down still work.
        replayPair(m_rawFiles[i], m_resultFiles[i], progress ? &files : nullptr);
        // The step stops at the last valid one: with three files it runs 0, 1, 2 and stays at 2.
        // The inner max keeps it from going negative when there are no files.
        files.nStep = std::min(files.nStep + 1, std::max(files.nSteps - 1, 0));
        if (cancelled(progress))
            return false;
    }
    return m_errors.isEmpty();
}

// Fills two lists in which the same index means the same pair, ordered by the first time in each
// result file. Nothing is replayed unless all files could be opened and all raw files exist.
bool DredgingReplayer::prepare(const QStringList &resultFiles)
{
    m_errors.clear();
    m_rawFiles.clear();
    m_resultFiles.clear();
    std::vector<std::pair<double, QString>> dated;
    for (const QString &path : resultFiles) {
        Decode::ReaderTvlRaw reader;
        if (reader.open(path))
            dated.emplace_back(reader.header().firstTime, path);
    }
    // A stable sort keeps files with equal start times in the order they were given.
    std::stable_sort(dated.begin(), dated.end(),
        [](const auto &a, const auto &b) { return a.first < b.first; });
    // A file that could not be opened is missing from the dated list, so a shorter list means at
    // least one failure.
    if (int(dated.size()) != resultFiles.size()) {
        m_errors << QStringLiteral("Sorting the files went wrong, check tvl res files");
        return false;
    }
    bool allFound = true;
    for (const auto &entry : dated) {
        const QFileInfo result(entry.second);
        // Only the last suffix is replaced: a.b.tvlres is paired with a.b.tvlraw.
        const QString raw
            = result.absolutePath() + QLatin1Char('/') + result.completeBaseName() + ".tvlraw";
        if (!QFileInfo::exists(raw)) {
            m_errors << QStringLiteral("Raw File is not found (expected in the same folder as "
                                       "tvlres): ")
                    + QFileInfo(raw).fileName();
            // The loop goes on after a missing file, so that one run names all of them.
            allFound = false;
        }
        m_resultFiles << entry.second;
        m_rawFiles << raw;
    }
    return allFound;
}

void DredgingReplayer::replayPair(
    const QString &rawFile, const QString &resultFile, Util::IProgress *progress)
{
    // This reader exists only inside the block and is gone before readObservations opens the same
    // file again.
    SurveyConfig::SurveyConfiguration_Ptr recorded;
    {
        Decode::ReaderTvlRaw reader;
        if (reader.open(rawFile))
            reader.readConfiguration(recorded, nullptr);
    }
    if (!recorded) {
        m_errors << QStringLiteral("Failed to read config from:") + QFileInfo(rawFile).fileName();
        return;
    }
    const SurveyConfig::SurveyConfiguration &configuration = *recorded;

    // A new core for each pair keeps tool status, dump volume and update times from running over
    // into the next file.
    DredgingCore core;
    // The direct connection runs the handler inside the emit, while the entry reference is still
    // valid and holds the points of this update.
    connect(&core, &DredgingCore::publishUpdate, this,
        [this](const DredgeEntry &entry, const Math::Point3D &refpos, const ToolAttitude &) {
            int mode = IDredgingPointConsumer::ModeDumping;
            if (entry.isDigging())
                mode = entry.backfillActive ? IDredgingPointConsumer::ModeBackfill
                                            : IDredgingPointConsumer::ModeDigging;
            m_consumer->addDredgePoints(
                entry.getId(), entry.lastUpdateTime, entry.worldPoints, refpos, mode);
        },
        Qt::DirectConnection);
    // The consumer's grid sets the cell size, and with it the spacing of the points it will
    // receive.
    core.applySettings(&configuration, m_consumer->gridCellSize());

    Util::ProgressStepRelay stages(progress, core.hasObservedSystems() ? 2 : 1);
    Util::IProgress *stageProgress = progress ? &stages : nullptr;
    // Needed even when no observations are read below; otherwise those of the previous pair could
    // still be applied.
    m_observations.clear();
    m_lastPositionTime = 0.0;
    if (core.hasObservedSystems()) {
        // The raw reader filters by device while the core knows systems, so the observed systems
        // are translated into their devices.
        std::set<int> devices;
        for (const SurveyConfig::SystemBase *system : configuration.getSystems(0)) {
            if (core.isObservedSystem(system->getId()))
                devices.insert(system->getDeviceId());
        }
        readObservations(rawFile, devices, core, stageProgress);
        stages.nStep = 1;
    }

    Grid::ResultReplaySource source(Grid::ResultReplaySource::ModeSequential, 20.0);
    if (!source.open(configuration, resultFile)) {
        m_errors << QStringLiteral("Failed to open result file:") + QFileInfo(resultFile).fileName();
        return;
    }
    while (!cancelled(progress)) {
        const Data::IData_Ptr item = source.next(stageProgress);
        if (!item)
            break;
        const auto *position = dynamic_cast<const Data::VehiclePosResult *>(item.get());
        if (!position)
            continue;
        // Observations go in first, so the tool is placed with the state that held just before
        // this position.
        if (takeDueObservations(position->getTime()))
            core.applyObservations(m_dueValues);
        core.processVehiclePosition(*position);
    }
    // The positions after a cut are missing from the replay: the run names the file.
    if (!source.readError().isEmpty())
        m_errors << source.readError();
    source.close();
}

// Collects the numeric values of the observed systems with their times and leaves them sorted for
// takeDueObservations. Filtering happens twice: by device in the reader, then by system here,
// because a device may feed systems that no tool observes.
void DredgingReplayer::readObservations(const QString &rawFile, const std::set<int> &deviceIds,
    const DredgingCore &core, Util::IProgress *progress)
{
    m_observations.clear();
    m_lastPositionTime = 0.0;
    Decode::ReaderTvlRaw reader;
    reader.deviceFilter = deviceIds;
    reader.decodeAll = false;
    reader.keepRecordBytes = false;
    if (!reader.open(rawFile))
        return;
    // Decoded items name their device and slot; the recorded configuration says which
    // system and observation they belong to.
    const Data::RawDataRouting routing = reader.configuration().getRawDataKindsBySystem();
    Decode::RawReadResult result;
    for (;;) {
        reader.readNext(result);
        if (result.status != Decode::RawReadResult::StatusRecord)
            break;
        for (const Data::IData_Ptr &item : result.items) {
            if (!item || item->getKind() != kindAuxiliary)
                continue;
            auto *raw = dynamic_cast<Data::RawData *>(item.get());
            // The system has to be assigned before the source id is compared with the observed
            // systems.
            if (!raw || raw->assignSystem(routing) != 1
                || !core.isObservedSystem(raw->getSourceId()))
                continue;
            for (const Data::ItemValue &value : raw->values()) {
                bool ok = false;
                const double number = value.value.toDouble(&ok);
                // Values that cannot be read as a number are dropped.
                if (ok)
                    m_observations.push_back(
                        { value.observationNumber(), raw->getTime(), number, false });
            }
        }
        if (report(progress, reader.progressPercent()))
            break;
    }
    // The observations after a cut are missing from the replay: the run names the file.
    if (!reader.readError().isEmpty())
        m_errors << reader.readError();
    reader.close();
    // Observations with equal times keep their recorded order, so the one recorded last is also
    // applied last and wins.
    std::stable_sort(m_observations.begin(), m_observations.end(),
        [](const TimedObservation &a, const TimedObservation &b) { return a.time < b.time; });
}

// Resetting the last position time lets the new list be taken from its start, even if an earlier
// replay had gone further in time.
void DredgingReplayer::setObservations(std::vector<TimedObservation> observations)
{
    m_observations = std::move(observations);
    m_lastPositionTime = 0.0;
}

// With observations at 1, 2 and 3, t = 2 yields only the first, because the comparison is strict;
// t = 3 then yields the second. A following t = 2.5 yields none and leaves the last position time
// at 3.
bool DredgingReplayer::takeDueObservations(double t)
{
    m_dueValues.clear();
    if (t < m_lastPositionTime)
        return false;
    for (TimedObservation &observation : m_observations) {
        // The applied mark, not a position in the list, makes sure that a value is handed out
        // once.
        if (observation.applied || !(observation.time < t))
            continue;
        m_dueValues.push_back({ observation.observationId, observation.value });
        observation.applied = true;
    }
    m_lastPositionTime = t;
    return !m_dueValues.empty();
}

} // namespace Tvl::Dredge
