/*
 * Runs a raw-processing session from settings and file list to exported pings. setInput builds one
 * configuration, adds the trajectory's systems and an external sound velocity profile to it, and
 * gives a copy to an MbeFile per path. execute reads the trajectory once and then takes the files
 * in turn through reading, merging, preparing and block-wise computing, with the exporters shared
 * by all files. Each stage leaves its outcome in the file's status: an error ends or marks that
 * file, while a cancel ends the session.
 */
#include "processing/Processor.h"

#include "processing/AdvancedSvpModel.h"
#include "processing/ExporterTvlRes.h"

#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/registry/ReaderFactory.h"
#include "mbecalc/RayTracingModel.h"
#include "mbecalc/engine/FootprintEngine.h"
#include "mbecalc/nav/NavManagerCollection.h"
#include "surveyconfig/OffsetLocation.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "traject/TrajectorySource.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"
#include "util/log/ProcessLog.h"

#include <QDateTime>
#include <QFileInfo>
#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace Tvl::MbeProc {

namespace {

using Util::ProcessLog;

// The steps are reading, navigation and computing. The second of two files therefore works in
// steps 3, 4 and 5 of 6.
constexpr int stepsPerFile = 3;

// The status messages of a file, logged when it is done.
void logStatus(int status, const QString &name)
{
    switch (status) {
    case 0: break;
    case 1: ProcessLog::error(QStringLiteral("Cancelled By User ") + name); break;
    case 2: ProcessLog::error(QStringLiteral("Format not recognized ") + name); break;
    case 3: ProcessLog::error(QStringLiteral("Unable to open file ") + name); break;
    case 4:
        ProcessLog::error(
            QStringLiteral("No Sound Velocity Profile found in configuration, please add it"));
        break;
    case 5: ProcessLog::error(QStringLiteral("No Internal SVP Records found ") + name); break;
    case 6:
        ProcessLog::error(
            QStringLiteral("No Transducer Positioning, check selected systems ") + name);
        break;
    default: ProcessLog::error(QStringLiteral("Unknown error ") + QString::number(status)); break;
    }
}

// A system chosen in the configuration that the file holds no records of gives empty or wrong
// soundings: each missing kind is named, the file goes on.
void logMissingNavigation(const MbeCalc::NavManagerCollection &navigation)
{
    if (navigation.headingRecordCount() == 0)
        ProcessLog::error(
            QStringLiteral("No heading records found, please check selected gyro system"));
    if (navigation.attitudeRecordCount() == 0)
        ProcessLog::error(
            QStringLiteral("No motion records found, please check selected motion system"));
    if (navigation.primaryPositionCount() == 0)
        ProcessLog::error(
            QStringLiteral("No position records found, please check selected position system"));
}

QString timeText(double seconds)
{
    // The time is in seconds since 1970 in UTC; the cast cuts off what is below a millisecond, so
    // 1.5 becomes 1500.
    return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(seconds * 1000.0), Qt::UTC)
        .toString(Qt::TextDate);
}

bool needsProfile(const SurveyConfig::SurveyConfiguration &configuration)
{
    // One setting that uses a profile is enough to require one. Without any settings the answer is
    // false and no profile is demanded.
    return std::any_of(configuration.esProcessingSettings.begin(),
        configuration.esProcessingSettings.end(),
        [](const SurveyConfig::EsProcessingSettings &s) { return s.SvpUsage == 1; });
}

} // namespace

Processor::Processor(const MbeProcSettings &settings, const QStringList &rawFiles)
{
    setInput(settings, rawFiles);
}

Processor::Processor(const MbeProcSettings &settings, const QString &rawFile)
{
    setInput(settings, QStringList { rawFile });
}

// Can be called again: it replaces the files, warnings and trajectory but keeps the exporters.
// m_settings has to be assigned first, as initTrajectory reads it.
void Processor::setInput(const MbeProcSettings &settings, const QStringList &rawFiles)
{
    ProcessLog::info(QStringLiteral("Tarvelin Raw Processing Session started!"));
    m_settings = settings;
    SurveyConfig::SurveyConfiguration configuration;
    if (!configuration.loadFromFile(m_settings.configFile))
        ProcessLog::error(
            QStringLiteral("Configuration ") + m_settings.configFile + QStringLiteral("Failed to load"));
    // Runs before the files are made, because each MbeFile copies the configuration and builds its
    // routing from that copy. A trajectory system added later would not be known to the files, and
    // its records would be dropped.
    initTrajectory(configuration);
    // Source 3 replaces all profiles of the configuration with the first one of the external file.
    // If that file cannot be read, the configuration's own profiles stay in use.
    if (m_settings.soundVelocity.source == 3) {
        SurveyConfig::SvpProfile profile;
        SurveyConfig::SvpFileImporter importer(profile);
        if (importer.importFile(m_settings.soundVelocity.file)) {
            configuration.svpProfiles = SurveyConfig::SvpProfileCollection();
            configuration.svpProfiles.addProfile(profile, true);
            if (!importer.furtherSections().empty())
                ProcessLog::info(QStringLiteral("The External SVP File holds %1 more profiles, "
                                                "only the first is used")
                                     .arg(importer.furtherSections().size()));
        } else {
            ProcessLog::error(QStringLiteral("The External SVP File could not be read"));
        }
    }
    m_files.clear();
    m_warnings.clear();
    // The index is also the file's place in the session's progress, see processFile.
    for (int i = 0; i < rawFiles.size(); ++i)
        m_files.push_back(std::make_unique<MbeFile>(configuration, rawFiles[i], i));
}

void Processor::initTrajectory(SurveyConfig::SurveyConfiguration &configuration)
{
    // Cleared before the first early return. Whatever check fails below, the session then runs as
    // one without a trajectory: readTrajectory gives false and mergeTrajectory adds nothing.
    m_trajectoryReader.reset();
    m_trajectory.reset();
    m_positionSlotId = 0;
    m_motionSlotId = 0;
    const TrajectorySettings &settings = m_settings.trajectory;
    if (settings.mode == 0) {
        ProcessLog::info(QStringLiteral("No Trajectory is Used"));
        return;
    }
    if (!QFileInfo(settings.file).isFile()) {
        ProcessLog::error(QStringLiteral("The Trajectory File: '") + settings.file
            + QStringLiteral("' could not be found on disk!"));
        return;
    }
    // The generated systems are attached to the first vehicle, so there has to be one.
    if (configuration.vehicles.isEmpty()) {
        ProcessLog::error(QStringLiteral(
            "Trajectory Requires a valid Survey Config XML File, this one contains NO vehicles"));
        return;
    }
    Traject::TrajectorySource source(settings.file, true, settings.referenceTime,
        settings.limitUpdateRate, settings.importSettings);
    if (!source.io || !source.valid) {
        ProcessLog::error(QStringLiteral("Trajectory ") + settings.file
            + QStringLiteral("Failed to load, please check format"));
        return;
    }
    ProcessLog::info(QStringLiteral("Trajectory ") + settings.file + QStringLiteral(" contains ")
        + QString::number(source.positionCount) + QStringLiteral(" Positions"));
    // Reader and trajectory are set together, and only once the source is valid. The records
    // themselves are not read until readTrajectory.
    m_trajectoryReader = source.io;
    m_trajectory = std::make_shared<Traject::Trajectory>();

    // Mode 1 takes positions only, mode 3 motion only and mode 2 both.
    const bool usePositions = settings.mode == 1 || settings.mode == 2;
    const bool useMotion = settings.mode == 2 || settings.mode == 3;
    Math::Point3D location { settings.offsetForward, settings.offsetStarboard,
        settings.offsetDown };
    // A known offset location takes precedence over the offsets typed in the settings. With id 0,
    // or an id the configuration does not hold, the typed ones stay.
    if (const SurveyConfig::OffsetLocation *offset
        = settings.offsetId != 0 ? configuration.getOffsetLocation(settings.offsetId) : nullptr)
        location = { offset->getForward(), offset->getStarboard(), offset->getDown() };
    const SurveyConfig::GeneratedSystemIds ids
        = SurveyConfig::SurveyConfigurationUtils(configuration)
              .createPositionAndMotionSystems(QStringLiteral("Trajectory"),
                  configuration.vehicles.first().getId(), usePositions, source.geographic,
                  useMotion, location, -1, -1);
    // 0 marks a part that is not used; mergeTrajectory skips it on that value.
    m_positionSlotId = usePositions ? ids.positioningSlotId : 0;
    m_motionSlotId = useMotion ? ids.motionSlotId : 0;
    const auto yesNo = [](bool on) { return on ? QStringLiteral("YES") : QStringLiteral("NO"); };
    ProcessLog::info(QStringLiteral("Trajectory use Positions:") + yesNo(usePositions)
        + QStringLiteral(" Slot ID:") + QString::number(m_positionSlotId)
        + QStringLiteral(" use Motion:") + yesNo(useMotion) + QStringLiteral(" Slot ID:")
        + QString::number(m_motionSlotId));
}

bool Processor::readTrajectory(Util::IProgress &progress)
{
    // The only case that gives false. A read that breaks off still gives true, since the records
    // before the break are used.
    if (!m_trajectoryReader || !m_trajectory)
        return false;
    progress.setText(QStringLiteral("Reading Trajectory..."));
    // A false result counts as an error only together with an error text; without one the run goes
    // on silently with what was read.
    if (!m_trajectoryReader->read(*m_trajectory, 0.0, 0.0, &progress)
        && !m_trajectoryReader->readError().isEmpty()) {
        // The file changed under the read: the pings before where it ends still take it, and
        // the run says where that is.
        ProcessLog::error(m_trajectoryReader->readError());
        m_warnings << m_trajectoryReader->readError();
    }
    // Also runs after a broken read, so a partial trajectory is in order before mergeTrajectory
    // asks it for time ranges.
    m_trajectory->sortAndMarkSections();
    return true;
}

void Processor::mergeTrajectory(MbeFile &file) const
{
    // True for a file without accepted items, whose limits are still inverted; there is no time
    // span to merge into.
    if (!m_trajectory || file.lastTime < file.firstTime)
        return;
    // Both limits are taken before anything is added, because addRawData widens the file's times.
    // Otherwise the motion range would grow with the positions just merged. A file from 100 s to
    // 160 s takes records from 99 s to 161 s, and its own times may then reach that far as well.
    const double start = file.firstTime - 1.0;
    const double end = file.lastTime + 1.0;
    // The generated systems have no device: their items route by slot alone.
    const auto add = [&file](std::shared_ptr<Data::IRawData> item, int slot) {
        // Has to be set before addRawData, which looks up the system and drops an item that
        // belongs to none.
        item->getSource() = { 0, slot };
        file.addRawData(item);
    };
    if (m_positionSlotId != 0) {
        const bool geographic = m_trajectory->coordinateState == Traject::Trajectory::StateGeographic;
        for (const Traject::Position &position : m_trajectory->positionsInTimeRange(start, end)) {
            // Rejected positions stay out unless the user accepted them again.
            if (position.isUsable())
                add(Traject::Trajectory::toRawDataPos(position, m_positionSlotId, geographic),
                    m_positionSlotId);
        }
    }
    if (m_motionSlotId != 0) {
        for (const Traject::Motion &motion : m_trajectory->motionsInTimeRange(start, end))
            add(Traject::Trajectory::toRawDataMotion(motion, m_motionSlotId), m_motionSlotId);
    }
}

void Processor::addExporter(std::shared_ptr<IExporter> exporter)
{
    // Null is left out here, so the loops over the exporters need no test.
    if (exporter)
        m_exporters.push_back(std::move(exporter));
}

void Processor::addDefaultExporter()
{
    // Replaces whatever exporters were added before.
    m_exporters.clear();
    m_exporters.push_back(std::make_shared<ExporterTvlRes>(0, 0, false, QString()));
}

QString Processor::stepText(const QString &step) const
{
    return m_currentFileName + QStringLiteral(" - ") + step;
}

QString Processor::blockText(const QString &step, int block, int blocks) const
{
    // The block counts from 0 and is shown from 1: block 0 of 3 ends in "[1/3]".
    return stepText(step) + QStringLiteral("[%1/%2]").arg(block + 1).arg(blocks);
}

void Processor::logSettings() const
{
    ProcessLog::info(QStringLiteral(
        "-----------------------SETTINGS---------------------------------------------"));
    // The map is sorted by key, so the settings are logged in key order and not in the order they
    // were set.
    const QVariantMap map = m_settings.toVariantMap();
    for (auto it = map.constBegin(); it != map.constEnd(); ++it)
        ProcessLog::info(it.key() + QStringLiteral("---") + it.value().toString());
    ProcessLog::info(QStringLiteral(
        "-----------------------END OF SETTINGS---------------------------------------------"));
}

void Processor::useCores() const
{
    // Sets the thread pool of the whole process, not one of this session; execute restores the
    // earlier maximum at the end.
    QThreadPool::globalInstance()->setMaxThreadCount(
        m_settings.useOneCore ? 1 : QThread::idealThreadCount());
}

Processor::eResult Processor::execute(Util::IProgress &progress)
{
    ProcessLog::info(QStringLiteral(
        "-----------------------RAW FILES---------------------------------------------"));
    for (const auto &file : m_files)
        ProcessLog::info(QString::number(file->index + 1) + QLatin1Char(':') + file->path);
    ProcessLog::info(QStringLiteral(
        "-----------------------END OF RAW FILES---------------------------------------------"));
    logSettings();
    // Only when the caller added none, so that a session has somewhere to write.
    if (m_exporters.empty())
        addDefaultExporter();
    // The result is not needed: without a trajectory mergeTrajectory finds nothing to add.
    readTrajectory(progress);

    // Put back what the pool had, not a fixed count: the caller may have set it.
    const int maximumFound = QThreadPool::globalInstance()->maxThreadCount();
    bool stopped = false;
    for (const auto &file : m_files) {
        useCores();
        // True only for a cancel. A file that failed is logged and the next one is taken.
        if (processFile(progress, *file)) {
            stopped = true;
            break;
        }
    }
    QThreadPool::globalInstance()->setMaxThreadCount(maximumFound);
    // Called after a cancel too, with false, so an exporter can tell a complete session from a
    // broken one.
    for (const auto &exporter : m_exporters)
        exporter->finish(!stopped);
    // AllFiles says that no cancel ended the loop, not that every file gave results; those are
    // told by each file's status.
    return stopped ? Cancelled : AllFiles;
}

bool Processor::readFile(Util::IProgress &progress, MbeFile &file, int step, int steps)
{
    std::unique_ptr<Decode::IRawDataReader> reader
        = Decode::createRawDataReader(Decode::detectFileType(file.path), true);
    if (!reader) {
        file.status = 2;
        return false;
    }
    if (!reader->open(file.path)) {
        file.status = 3;
        return false;
    }
    // Given before the first readNext, so the records are decoded with the file's own
    // configuration.
    reader->setConfiguration(file.configuration);
    Decode::RawReadResult batch;
    reader->readNext(batch);
    while (batch.status != Decode::RawReadResult::StatusEnd) {
        for (const Data::IData_Ptr &item : batch.items)
            file.addRawData(item);
        // A fresh result for each round, so that no item of the last batch can be added twice.
        batch = Decode::RawReadResult();
        reader->readNext(batch);
        // The reader's percentage is fitted into this file's reading step. For the second of two
        // files, step 3 of 6, half the file gives (50 + 300) / 6, about 58.
        if (progress.setProgress((reader->progressPercent() + step * 100) / steps)) {
            reader->close();
            file.status = 1;
            return false;
        }
    }
    m_warnings << reader->readWarnings(m_currentFileName);
    // Source 1 replaces the configuration's profiles with those recorded in the raw file. This and
    // the planned line are asked for before the reader is closed.
    if (m_settings.soundVelocity.source == 1) {
        // Profiles recorded in the file come with the configuration recorded in it.
        SurveyConfig::SurveyConfiguration_Ptr recorded;
        reader->readConfiguration(recorded, nullptr);
        if (recorded && recorded->svpProfiles.count() > 0) {
            file.configuration.svpProfiles = recorded->svpProfiles;
        } else {
            // The read itself still counts as done and returns true; processFile skips the
            // computing because the status is no longer 0.
            file.status = 5;
            ProcessLog::error(
                QStringLiteral("No Internal SVP Profiles were found, ") + m_currentFileName);
        }
    }
    reader->plannedLine(file.line);
    reader->close();
    return true;
}

void Processor::checkSoundVelocity(MbeFile &file)
{
    // Keeps an earlier error, such as the missing internal profiles of readFile, from being
    // overwritten.
    if (file.status != 0)
        return;
    // With source 4 the file holds a whole set of profiles, loaded into this file's configuration
    // only when a setting needs one. The test for a single profile below is then skipped.
    if (m_settings.soundVelocity.source == 4 && needsProfile(file.configuration)) {
        const QString svpFile = m_settings.soundVelocity.file;
        if (file.configuration.svpProfiles.loadFromFile(svpFile)) {
            ProcessLog::info(QStringLiteral("Advanced SVP Processing is used:") + svpFile
                + QStringLiteral(",num. profiles:")
                + QString::number(file.configuration.svpProfiles.count())
                + QStringLiteral(", file:") + m_currentFileName);
        } else {
            file.status = 7;
            ProcessLog::error(QStringLiteral("Advanced SVP, Failed to load XML:") + svpFile
                + QStringLiteral(", file:") + m_currentFileName);
        }
        return;
    }
    auto &profiles = file.configuration.svpProfiles;
    // Only the first profile is looked at, as it is the one computeBlocks hands to the
    // single-profile model.
    const bool missing
        = profiles.count() == 0 || profiles.profiles().front().getEntries().empty();
    // A missing profile is no error when no setting uses one; the file is then computed without
    // it.
    if (missing && needsProfile(file.configuration)) {
        file.status = 4;
        ProcessLog::error(QStringLiteral("No SVP Profiles found in config, a profile is required "
                                         "according to E/S Settings, ")
            + m_currentFileName);
    }
}

void Processor::computeBlocks(Util::IProgress &progress, MbeFile &file, int step, int steps)
{
    std::unique_ptr<MbeCalc::IRayTracer> rayTracer;
    // The same test as in checkSoundVelocity, so the advanced model is chosen just when its
    // profiles were loaded there.
    if (m_settings.soundVelocity.source == 4 && needsProfile(file.configuration)) {
        auto advanced = std::make_unique<AdvancedSvpModel>();
        // Gets a plain pointer to the transformation, which stays in place until processFile calls
        // releaseData after the blocks.
        advanced->setup(m_settings.soundVelocity.advancedMode, file.configuration.svpProfiles,
            file.transformation.get());
        rayTracer = std::move(advanced);
    } else {
        auto single = std::make_unique<MbeCalc::RayTracingModel>();
        auto &profiles = file.configuration.svpProfiles.profiles();
        // Without profiles the model stays as constructed. That happens only when no setting needs
        // one, since checkSoundVelocity stops the file otherwise.
        if (!profiles.empty())
            single->setSingleProfile(profiles.front());
        rayTracer = std::move(single);
    }

    for (const auto &exporter : m_exporters) {
        // Set for each file before its first export, as the exporters serve the whole session. The
        // output name is asked for afterwards.
        exporter->setContext(&file.configuration, &file.line, m_settings.outputFolder, file.path);
        if (!exporter->getOutputName().isEmpty())
            ProcessLog::info(QStringLiteral(">>>>>> Output File Name ") + exporter->getOutputName());
    }
    // The start value of lastTime means that no item was accepted, and it is no time that could be
    // shown.
    const bool haveTimes = file.lastTime != -std::numeric_limits<double>::max();
    ProcessLog::info(QStringLiteral("Processing %1 pings. Raw Data Start: %2 End:%3")
                         .arg(file.soundingCount())
                         .arg(haveTimes ? timeText(file.firstTime) : QStringLiteral("0"),
                             haveTimes ? timeText(file.lastTime) : QStringLiteral("0")));

    // At least 1, so a file without soundings still passes one empty block to the exporters.
    const int blocks = MbeFile::blockCount(file.soundingCount());
    const bool withBackscatter = file.backscatter.entryCount() > 0;
    const int stages = withBackscatter ? 5 : 4;
    // Each stage of each block is one sub-step, and this file's part begins after those of the
    // earlier steps. One file with 9000 soundings and no backscatter has 4 stages, 3 blocks and 3
    // steps, so 36 sub-steps; computing is step 2 and begins at 24.
    Util::ProgressStepRelay relay(&progress, stages * blocks * steps);
    relay.nStep = stages * blocks * step;
    const int lastSubStep = stages * blocks * steps - 1;
    const auto nextStage = [&] {
        // The last stage would step past the end, to 36 in the example above, so it is held at 35.
        relay.nStep = std::min(relay.nStep + 1, lastSubStep);
        return progress.isCancelled();
    };

    for (int i = 0; i < blocks; ++i) {
        progress.setText(blockText(QStringLiteral("Creating Pings"), i, blocks));
        // The results of createPings and fillPings are not used; a cancel is found by the
        // nextStage after them.
        file.createPings(MbeFile::BlockSize, relay);
        if (nextStage())
            break;
        progress.setText(blockText(QStringLiteral("Filling Pings"), i, blocks));
        file.fillPings(relay);
        if (nextStage())
            break;
        // Points into file.pings, which keeps its size until the next createPings. Invalid pings
        // are only left out of the calculation: the exporters below get the full block.
        std::vector<MbeCalc::PingRecord *> valid;
        for (MbeCalc::PingRecord &ping : file.pings) {
            if (ping.valid != 0)
                valid.push_back(&ping);
        }
        // An empty block is normal, for example the second one of 4000 soundings. Only a block
        // that has pings but no valid one is an error.
        if (!valid.empty() || file.pings.empty()) {
            progress.setText(blockText(QStringLiteral("Calculating Results"), i, blocks));
            // A worker boss of an earlier stage may have changed the pool: one core holds for
            // every block.
            useCores();
            MbeCalc::FootprintEngine engine(file.configuration.vehicles, *rayTracer,
                file.configuration.esProcessingSettings, *file.transformation);
            engine.compute(valid, &relay);
        } else {
            // The status marks the file, but the loop goes on with the export and the remaining
            // blocks.
            file.status = 6;
            ProcessLog::error(QStringLiteral("The Transducer Positions could not be calculated."));
        }
        if (nextStage())
            break;
        if (withBackscatter) {
            progress.setText(blockText(QStringLiteral("Processing Backscatter"), i, blocks));
            // Lists only pings whose system keeps backscatter but has no record for them.
            for (const MbeCalc::PingRecord *ping : file.applyBackscatter())
                ProcessLog::error(QStringLiteral("Backscatter Record Not found, ping ")
                    + QString::number(ping->pingNumber) + QStringLiteral("file:")
                    + m_currentFileName);
            if (nextStage())
                break;
        }
        progress.setText(blockText(QStringLiteral("Exporting Results"), i, blocks));
        // An exporter has to take what it needs during this call, because the next block replaces
        // the pings.
        for (const auto &exporter : m_exporters)
            exporter->exportPings(file.pings, relay);
        // The answer is not needed here: the next block's first check sees a cancel, or
        // processFile does after the last block.
        nextStage();
    }
}

bool Processor::processFile(Util::IProgress &progress, MbeFile &file)
{
    m_currentFileName = file.fileName();
    ProcessLog::info(QStringLiteral("Started processing File ") + m_currentFileName);
    const int steps = std::max(1, static_cast<int>(m_files.size()) * stepsPerFile);
    int step = file.index * stepsPerFile;
    progress.setText(stepText(QStringLiteral("Reading File")));
    // Clears what an earlier run may have left, since the steps below go on only with status 0.
    file.status = 0;

    if (readFile(progress, file, step, steps)) {
        // Has to come before prepareData, which sorts the added records in among the file's own
        // and may use their positions for the grid scale factor.
        mergeTrajectory(file);
        progress.setText(stepText(QStringLiteral("Preparing Data")));
        file.prepareData();
        checkSoundVelocity(file);
        step = std::min(step + 1, steps - 1);
        if (file.status == 0) {
            progress.setText(stepText(QStringLiteral("Init Navigation")));
            // The answer is kept and used only before computing; the navigation is still set up.
            const bool stop = progress.setProgress(step * 100 / steps);
            file.initNavigation();
            logMissingNavigation(file.navigation);
            file.collectBackscatter();
            // Leaves only soundings, as createPings makes a ping of every item it takes.
            // Navigation and backscatter must have received the other items by now.
            file.pruneRawData(true, false);
            step = std::min(step + 1, steps - 1);
            // The engine dereferences the transformation, so nothing is computed without one.
            if (!stop && file.transformation)
                computeBlocks(progress, file, step, steps);
        }
    }
    // computeBlocks leaves its loop on a cancel without setting a status, so it is noted here. An
    // error found earlier is kept.
    if (progress.isCancelled() && file.status == 0)
        file.status = 1;
    // Reached on every path, also after a failed read, so the memory is given back before the next
    // file. The status is not touched and can still be logged.
    file.releaseData();
    logStatus(file.status, m_currentFileName);
    ProcessLog::info(QStringLiteral("Finished processing File ") + m_currentFileName);
    return file.status == 1;
}

} // namespace Tvl::MbeProc
