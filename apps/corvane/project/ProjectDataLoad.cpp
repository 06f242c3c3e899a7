// Loading a calibration project: raw files, trajectory, sound velocity, heads and set-up.
#include "project/ProjectData.h"

#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/traject/Trajectory.h"
#include "decode/files/FileTypes.h"
#include "decode/files/IRawDataReader.h"
#include "decode/files/RawReadResult.h"
#include "decode/qinsy/QINSyXMLReader.h"
#include "decode/qinsy/QINSyXMLVehicleUpdater.h"
#include "decode/registry/ReaderFactory.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/SurveyConfigurationUtils.h"
#include "surveyconfig/TransducerSetup.h"
#include "surveyconfig/svp/SvpFileImporter.h"
#include "surveyconfig/systems/MultibeamModels.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemLaser.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "traject/TrajectorySource.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"
#include "util/UnreadableFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <utility>

namespace {

using namespace Tvl::SurveyConfig;

// The transducer set-ups of a sounding system in order: every head of a multibeam, the
// scanner head of a laser.
std::vector<const TransducerSetup *> setupsOf(const SystemBase &system)
{
    std::vector<const TransducerSetup *> list;
    if (const auto *mbe = dynamic_cast<const SystemMultibeam *>(&system)) {
        for (int i = 0; i < mbe->getTransducerCount(); ++i)
            list.push_back(&mbe->getTransducer(i));
    } else if (const auto *laser = dynamic_cast<const SystemLaser *>(&system)) {
        list.push_back(&laser->getHead());
    }
    return list;
}

// A reader that lists the head which recorded first, when only a later one did, moves the heads
// with the ids the installation numbered them by. Put back in that order, every line numbers
// its heads and their observations as the other lines and the vessel's set-up file do, so a
// ping and a result reach the head that recorded them. A model imposed with fewer heads keeps
// the first ones: there the heads named in `kept` come first, still in the installation's
// order among themselves. `places` gets each head's place in the installation by system id
// and slot.
void restoreInstallationHeadOrder(SurveyConfiguration &configuration, const std::set<int32_t> &kept,
    int keptHeads, std::map<std::pair<int32_t, int32_t>, int> &places)
{
    for (Vehicle &vehicle : configuration.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            auto *mbe = dynamic_cast<SystemMultibeam *>(system.get());
            if (!mbe)
                continue;
            const int count = mbe->getTransducerCount();
            bool numbered = true;
            for (int i = 0; i < count; ++i)
                numbered = numbered && mbe->getTransducer(i).getId() > 0;
            if (!numbered)
                continue;
            std::vector<const TransducerSetup *> installed;
            for (int i = 0; i < count; ++i)
                installed.push_back(&mbe->getTransducer(i));
            std::sort(installed.begin(), installed.end(),
                [](const TransducerSetup *a, const TransducerSetup *b) { return a->getId() < b->getId(); });
            for (std::size_t i = 0; i < installed.size(); ++i)
                places.emplace(std::make_pair(mbe->getId(), installed[i]->getSlotId()), int(i));
            const bool keptFirst = keptHeads < count;
            const auto rank = [&kept, keptFirst](const TransducerSetup &head) {
                const bool late = keptFirst && kept.count(head.getSlotId()) == 0;
                return std::make_pair(late, head.getId());
            };
            for (int i = 1; i < count; ++i) {
                for (int j = i;
                     j > 0 && rank(mbe->getTransducer(j)) < rank(mbe->getTransducer(j - 1)); --j)
                    std::swap(mbe->getTransducer(j - 1), mbe->getTransducer(j));
            }
        }
    }
}

// The slots of the first `keptHeads` heads of every multibeam of the project's saved
// configuration, the heads a model of that many heads kept at the save; none when the project
// was not saved with one.
std::set<int32_t> savedHeadSlots(const QString &path, int keptHeads)
{
    std::set<int32_t> heads;
    SurveyConfiguration document;
    if (!QFileInfo(path).isFile() || !document.loadFromFile(path))
        return heads;
    for (const Vehicle &vehicle : document.vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            if (const auto *mbe = dynamic_cast<const SystemMultibeam *>(system.get())) {
                for (int i = 0; i < std::min(keptHeads, mbe->getTransducerCount()); ++i)
                    heads.insert(mbe->getTransducer(i).getSlotId());
            }
        }
    }
    return heads;
}

const SystemMultibeam *findMultibeam(const VehicleCollection &vehicles, int32_t systemId)
{
    for (const Vehicle &vehicle : vehicles) {
        for (const auto &system : vehicle.getSystems()) {
            const auto *mbe = dynamic_cast<const SystemMultibeam *>(system.get());
            if (mbe && mbe->getId() == systemId)
                return mbe;
        }
    }
    return nullptr;
}

// Puts the heads of every multibeam of `stored` in the order that the same system of `current`
// lists them, head by head through their slots, and gives the old id of every head that moved
// with its new one. A system whose heads do not match one to one by slot is left as it is.
std::map<int32_t, int32_t> alignHeadsBySlot(VehicleCollection &stored, const VehicleCollection &current)
{
    std::map<int32_t, int32_t> moved;
    for (Vehicle &vehicle : stored) {
        for (const auto &system : vehicle.getSystems()) {
            auto *mbe = dynamic_cast<SystemMultibeam *>(system.get());
            const SystemMultibeam *reference = mbe ? findMultibeam(current, mbe->getId()) : nullptr;
            if (!reference || reference->getTransducerCount() != mbe->getTransducerCount())
                continue;
            const int count = mbe->getTransducerCount();
            std::map<int32_t, int> storedAt;
            std::set<int32_t> referenceSlots;
            for (int i = 0; i < count; ++i) {
                storedAt[mbe->getTransducer(i).getSlotId()] = i;
                referenceSlots.insert(reference->getTransducer(i).getSlotId());
            }
            if (int(storedAt.size()) != count || int(referenceSlots.size()) != count)
                continue;
            std::vector<TransducerSetup> heads;
            std::vector<int32_t> oldIds;
            for (int i = 0; i < count; ++i) {
                const auto at = storedAt.find(reference->getTransducer(i).getSlotId());
                if (at == storedAt.end())
                    break;
                heads.push_back(mbe->getTransducer(at->second));
                oldIds.push_back(mbe->getTransducer(at->second).getId());
            }
            if (int(heads.size()) != count)
                continue;
            for (int i = 0; i < count; ++i)
                mbe->getTransducer(i) = heads[size_t(i)];
            mbe->renumberObservations();
            for (int i = 0; i < count; ++i) {
                if (oldIds[size_t(i)] != mbe->getTransducer(i).getId())
                    moved[oldIds[size_t(i)]] = mbe->getTransducer(i).getId();
            }
        }
    }
    return moved;
}

template <typename Map> void followMovedHeads(Map &map, const std::map<int32_t, int32_t> &moved)
{
    Map result;
    for (auto &entry : map) {
        const auto to = moved.find(entry.first);
        result[to == moved.end() ? entry.first : to->second] = std::move(entry.second);
    }
    map = std::move(result);
}

std::vector<const SystemBase *> soundingSystemsOf(const Vehicle &vehicle)
{
    std::vector<const SystemBase *> list;
    for (int kind : { SystemKindMultibeam, SystemKindLaser }) {
        for (const auto &system : vehicle.getSystems()) {
            if (system->getKind() == kind)
                list.push_back(system.get());
        }
    }
    return list;
}

} // namespace

bool ProjectData::loadProjectFile(const QString &path)
{
    namespace Unreadable = Tvl::Util::UnreadableFile;
    projectFileNote.clear();
    bool listed = false;
    QString note;
    // A file this user cannot write is never written over: it needs no copy aside, and no new
    // file takes what is added.
    const QFileInfo info(path);
    if (info.isFile() && !info.isWritable()) {
        listed = projectFile.load(path, true, &note);
        projectFile.keptAsItIs = !note.isEmpty();
        if (projectFile.keptAsItIs)
            projectFileNote = QCoreApplication::translate("ProjectData",
                "The project file %1 could not be read whole: %2. It is read-only: it is left "
                "as it is, and what is added to it now is not saved there.")
                                  .arg(path, note);
        return listed;
    }
    const Unreadable::Outcome outcome = Unreadable::readInPlace(
        path,
        [&](QString *damage) {
            listed = projectFile.load(path, true, damage);
            return damage->isEmpty();
        },
        [&](QString *reason) { return projectFile.saveIfWritable(reason); }, &note);
    if (outcome == Unreadable::Outcome::SetAside || outcome == Unreadable::Outcome::Left)
        projectFileNote = QCoreApplication::translate(
            "ProjectData", "The project file %1 could not be read whole: %2")
                              .arg(path, note);
    projectFile.keptAsItIs = outcome == Unreadable::Outcome::Left;
    return listed;
}

uint32_t ProjectData::load(const QString &path, Tvl::Util::IProgress &progress)
{
    // The window closes (and asks) first; here the previous project goes in any case.
    if (!close(!Tvl::Util::samePath(projectFile.projectFilePath, path)))
        close(false);
    if (!loadProjectFile(path)) {
        // Nothing of it is open: the close must not write an empty project over the file.
        projectFile.reset();
        return LoadNoProjectFile;
    }
    if (!readRawFiles(progress))
        return LoadNoRawFiles;
    if (!readTrajectory(progress))
        return LoadNoTrajectory;
    if (!loadSoundVelocity())
        return LoadNoSoundVelocity;
    const bool sameSetup = buildTransducers();
    loadSetup();
    uint32_t bits = sameSetup ? 0u : uint32_t(LoadDifferentSetups);
    if (projectFile.overruleMbeModel) {
        for (const Vehicle &vehicle : workingVehicles) {
            for (const auto &system : vehicle.getSystems().getSystemsOfKind(SystemKindMultibeam)) {
                const auto *mbe = dynamic_cast<const SystemMultibeam *>(system.get());
                if (mbe
                    && (mbe->getManufacturer() != projectFile.mbeManufacturer
                        || mbe->getModel() != projectFile.mbeModel)) {
                    bits |= LoadOverruleFailed;
                    break;
                }
            }
        }
    }
    travelTimeRange();
    const auto results = projectFile.transducerResults;
    for (const auto &[id, angles] : results) {
        TransducerSetup *setup = workingVehicles.findTransducerSetup(id);
        if (!setup)
            continue;
        setup->setMountingAngles({ angles.pitch, angles.roll, angles.heading, 0 });
        projectFile.setTransducerResult(id, angles);
        propagateConfiguration();
        bits |= LoadCalibratedBefore;
    }
    update(0x21F, progress);
    if (bits & LoadCalibratedBefore)
        readRejections();
    deriveFilterLimits(true, true, true, true);
    update(0xE0, progress);
    if (transducers.empty() || combinationCount() == 0)
        bits |= LoadNoCombinations;
    return bits;
}

bool ProjectData::isBlockedRawData(Tvl::Data::IRawData &item) const
{
    switch (item.getKind()) {
    case MbeFile::KindMultibeam: return !projectFile.blockAllLaserData;
    case MbeFile::KindLaser: {
        if (projectFile.blockAllLaserData)
            return true;
        if (!projectFile.blockRange)
            return false;
        auto *laser = dynamic_cast<Tvl::Data::RawDataLaser *>(&item);
        if (!laser)
            return false;
        laser->removePointsOutsideRange(projectFile.blockRangeMin, projectFile.blockRangeMax);
        laser->points().shrink_to_fit();
        return laser->points().empty();
    }
    default: return false;
    }
}

bool ProjectData::readRawFiles(Tvl::Util::IProgress &progress)
{
    if (projectFile.rawFiles.empty())
        return false;
    files.clear();
    headPlaces.clear();
    readWarnings.clear();
    files.reserve(projectFile.rawFiles.size());
    for (const ProjectFile::RawFile &entry : projectFile.rawFiles) {
        if (!QFileInfo(entry.path).isFile())
            continue;
        auto record = std::make_unique<MbeFile>(entry.path, fileCount());
        record->used = entry.enabled ? 1 : 0;
        files.push_back(std::move(record));
    }
    const int listed = projectFile.rawFileCount();
    std::vector<SurveyConfiguration_Ptr> configurations(files.size());
    std::set<int32_t> recordedHeads;
    for (int i = 0; i < fileCount(); ++i) {
        MbeFile &record = *files[static_cast<std::size_t>(i)];
        progress.setText(QStringLiteral("Reading File ") + record.fileName());
        std::unique_ptr<Tvl::Decode::IRawDataReader> reader
            = Tvl::Decode::createRawDataReader(Tvl::Decode::detectFileType(record.path), true);
        if (!reader || !reader->open(record.path))
            continue;
        Tvl::Decode::RawReadResult batch;
        reader->readNext(batch);
        while (batch.status != Tvl::Decode::RawReadResult::StatusEnd) {
            for (const Tvl::Data::IData_Ptr &item : batch.items) {
                auto raw = std::dynamic_pointer_cast<Tvl::Data::IRawData>(item);
                if (raw && !isBlockedRawData(*raw))
                    record.addRecord(raw);
            }
            batch = Tvl::Decode::RawReadResult();
            reader->readNext(batch);
            progress.setProgress((reader->progressPercent() + 100 * i) / std::max(listed, 1));
        }
        readWarnings << reader->readWarnings(record.fileName());
        // Readers that know more systems than the file recorded keep only those it did.
        std::set<int> slotIds;
        for (const Tvl::Data::IRawData_Ptr &item : record.records)
            slotIds.insert(item->getSource().second);
        reader->readConfiguration(configurations[size_t(i)], &slotIds);
        reader->close();
        for (const Tvl::Data::IRawData_Ptr &item : record.records) {
            if (item->getKind() == MbeFile::KindMultibeam)
                recordedHeads.insert(item->getSource().second);
        }
    }
    const int keptHeads = projectFile.overruleMbeModel
        ? multibeamModelLayout(projectFile.mbeModel).headCount
        : std::numeric_limits<int>::max();
    // A project saved with a model of fewer heads keeps the heads it was saved with, whichever
    // lines are present now; one never saved keeps those that recorded.
    std::set<int32_t> keptSlots;
    if (projectFile.overruleMbeModel)
        keptSlots = savedHeadSlots(modifiedConfigurationPath(), keptHeads);
    if (keptSlots.empty())
        keptSlots = recordedHeads;
    for (int i = 0; i < fileCount(); ++i) {
        MbeFile &record = *files[static_cast<std::size_t>(i)];
        const SurveyConfiguration_Ptr &configuration = configurations[size_t(i)];
        if (!configuration)
            continue;
        configuration->removeAllSystemsOfKind(
            projectFile.blockAllLaserData ? SystemKindLaser : SystemKindMultibeam);
        restoreInstallationHeadOrder(*configuration, keptSlots, keptHeads, headPlaces);
        configuration->prepareAfterLoad();
        record.setup = *configuration;
        record.traceRecords(record.setup, 0);
        for (Vehicle &vehicle : record.setup.vehicles)
            vehicle.setSourceKey(record.path);
        if (configuration->svpProfiles.count() > 0)
            record.profile = configuration->svpProfiles.profiles().front();
        record.setup.syncEsProcessingSettings();
        if (record.setup.computationSettings.empty()) {
            for (const auto &settings : record.setup.vehicles.createDefaultComputationSettings(false))
                record.setup.computationSettings.push_back(*settings);
        }
    }
    return true;
}

bool ProjectData::readTrajectory(Tvl::Util::IProgress &progress)
{
    if (projectFile.trajectoryFile.isEmpty())
        return true;
    progress.setText(QStringLiteral("Reading Trajectory ")
        + QFileInfo(projectFile.trajectoryFile).fileName());
    progress.setProgress(0);
    Tvl::Util::ProgressStepRelay relay(&progress, 4 * std::max(fileCount(), 1));
    Tvl::Traject::ITrajectoryIO_Ptr io = Tvl::Traject::createTrajectoryIO(projectFile.trajectoryFile);
    if (!io)
        return false;
    io->setReferenceTime(projectFile.trajectoryRefTime);
    const Tvl::Traject::FileInfo info = io->open(projectFile.trajectoryFile, true);
    if (!info.valid)
        return false;
    int read = 0;
    for (int i = 0; i < fileCount(); ++i) {
        MbeFile &record = *files[static_cast<std::size_t>(i)];
        relay.nStep = 4 * i;
        SurveyConfiguration &configuration = record.setup;
        const std::size_t before = record.records.size();
        // A file that gave no positions has nothing to read and counts as read.
        bool done = record.positionTimeMax == std::numeric_limits<double>::lowest();
        Tvl::Traject::Trajectory trajectory;
        if (!done)
            done = io->read(trajectory, record.positionTimeMin, record.positionTimeMax, &relay);
        if (!done && !io->readError().isEmpty()) {
            // The file changed under the read: none of it is taken, and the user is told why.
            readWarnings << io->readError();
            return false;
        }
        if (!done)
            continue;
        ++read;
        // Without a vehicle there is no system to carry the trajectory's items.
        if (configuration.vehicles.isEmpty())
            continue;
        const GeneratedSystemIds ids = SurveyConfigurationUtils(configuration)
                                           .createPositionAndMotionSystems(
                                               QStringLiteral("Trajectory"),
                                               configuration.vehicles.first().getId(), true,
                                               info.geographic, true, {}, -1, -1);
        for (const auto &position : trajectory.positionsInTimeRange(
                 record.positionTimeMin - 1.0, record.positionTimeMax + 1.0)) {
            // Rejected positions stay out unless the user accepted them again.
            if (!position.isUsable())
                continue;
            std::shared_ptr<Tvl::Data::RawDataPos> item = Tvl::Traject::Trajectory::toRawDataPos(
                position, ids.positioningSlotId, info.geographic);
            item->getSource() = { 0, ids.positioningSlotId };
            record.addRecord(item);
        }
        for (const auto &motion : trajectory.motionsInTimeRange(
                 record.positionTimeMin - 1.0, record.positionTimeMax + 1.0)) {
            std::shared_ptr<Tvl::Data::RawDataMotion> item
                = Tvl::Traject::Trajectory::toRawDataMotion(motion, ids.motionSlotId);
            item->getSource() = { 0, ids.motionSlotId };
            record.addRecord(item);
        }
        record.traceRecords(configuration, before);
        if (relay.isCancelled())
            return false;
    }
    return read == fileCount();
}

bool ProjectData::loadSoundVelocity()
{
    soundVelocityNote.clear();
    switch (projectFile.svpSource) {
    case 1:
        for (const auto &record : files) {
            if (record->profile.entryCount() > 0) {
                profile = record->profile;
                return true;
            }
        }
        return false;
    case 2: {
        double sum = 0.0;
        int count = 0;
        for (const auto &record : files) {
            for (const Tvl::MbeCalc::PingRecord &ping : record->pings) {
                if (ping.soundVelocity >= 1200.0 && ping.soundVelocity <= 2200.0) {
                    sum += ping.soundVelocity;
                    ++count;
                }
            }
        }
        const double velocity = count > 0 ? sum / count : 1490.0;
        profile = SvpProfile();
        for (int k = 0; k <= 50; ++k)
            profile.addEntry(SvpEntry(2.0 * k, velocity));
        return true;
    }
    default: {
        profile = SvpProfile();
        SvpFileImporter importer(profile);
        const bool imported = importer.importFile(projectFile.svpFile);
        const size_t left = importer.furtherSections().size();
        if (imported && left > 0)
            soundVelocityNote = QCoreApplication::translate("ProjectData",
                "The SVP file holds %1 more profiles; only the first was used.")
                                    .arg(left);
        return imported;
    }
    }
}

bool ProjectData::buildTransducers()
{
    const MbeFile *reference = nullptr;
    for (const auto &record : files) {
        const VehicleCollection &vehicles = record->setup.vehicles;
        const bool complete = !vehicles.isEmpty()
            && std::all_of(vehicles.begin(), vehicles.end(), [](const Vehicle &v) {
                   return static_cast<int>(v.getType()) != 0 && !v.getSystems().isEmpty();
               });
        if (complete) {
            reference = record.get();
            break;
        }
    }
    if (reference) {
        baselineVehicles = reference->setup.vehicles;
        workingVehicles = baselineVehicles;
        baselineComputationSettings = reference->setup.computationSettings;
        workingComputationSettings = baselineComputationSettings;
        baselineProcessingSettings = reference->setup.esProcessingSettings;
        workingProcessingSettings = baselineProcessingSettings;
    }
    bool same = true;
    for (const auto &record : files) {
        const VehicleCollection &vehicles = record->setup.vehicles;
        if (vehicles.size() > baselineVehicles.size())
            same = false;
        for (int i = 0; i < vehicles.size() && same; ++i)
            same = vehicles[i] == baselineVehicles[i];
    }
    const auto clearDevices = [](VehicleCollection &vehicles) {
        for (Vehicle &vehicle : vehicles) {
            for (auto &system : vehicle.getSystems())
                system->setDeviceId(0);
        }
    };
    clearDevices(workingVehicles);
    clearDevices(baselineVehicles);
    for (const auto &record : files)
        clearDevices(record->setup.vehicles);
    if (projectFile.overruleMbeModel) {
        for (Vehicle &vehicle : workingVehicles) {
            for (auto &system : vehicle.getSystems()) {
                if (auto *mbe = dynamic_cast<SystemMultibeam *>(system.get()))
                    mbe->setManufacturerModel(projectFile.mbeManufacturer, projectFile.mbeModel);
            }
        }
    }

    transducers.clear();
    for (int v = 0; v < workingVehicles.size(); ++v) {
        const Vehicle &vehicle = workingVehicles[v];
        const std::vector<const SystemBase *> systems = soundingSystemsOf(vehicle);
        for (const SystemBase *system : systems) {
            const bool known = std::any_of(workingProcessingSettings.begin(),
                workingProcessingSettings.end(),
                [system](const EsProcessingSettings &s) { return s.getId() == system->getId(); });
            if (!known) {
                EsProcessingSettings settings;
                settings.resetToDefaults(system->getKind());
                settings.setId(system->getId());
                workingProcessingSettings.push_back(settings);
            }
            const auto *observations = dynamic_cast<const SystemObservations *>(system);
            const std::vector<const TransducerSetup *> setups = setupsOf(*system);
            for (std::size_t i = 0; i < setups.size(); ++i) {
                auto t = std::make_unique<Transducer>();
                t->observationSystemId = system->getId();
                if (observations && static_cast<int>(i) < observations->getObservations().size())
                    t->observationId = observations->getObservations().at(static_cast<int>(i)).getId();
                t->systemKind = system->getKind();
                t->transducerId = setups[i]->getId();
                t->slotId = setups[i]->getSlotId();
                t->secondaryHead = i > 0 ? 1 : 0;
                t->vehicleIndex = v;
                QString name;
                if (systems.size() <= 1)
                    name = QStringLiteral("Head ") + QString::number(i + 1);
                else {
                    name = system->getName();
                    if (transducers.size() > 1)
                        name += QStringLiteral(" (") + QString::number(i + 1) + QLatin1Char(')');
                }
                t->name = name.left(8);
                transducers.push_back(std::move(t));
            }
        }
    }
    std::set<int32_t> systemIds;
    for (const Vehicle &vehicle : workingVehicles) {
        for (const auto &system : vehicle.getSystems())
            systemIds.insert(system->getId());
    }
    workingProcessingSettings.erase(std::remove_if(workingProcessingSettings.begin(),
                                        workingProcessingSettings.end(),
                                        [&systemIds](const EsProcessingSettings &s) {
                                            return systemIds.count(s.getId()) == 0;
                                        }),
        workingProcessingSettings.end());
    laserProject = false;
    for (const Vehicle &vehicle : workingVehicles)
        laserProject = laserProject || !vehicle.getSystems().getSystemsOfKind(SystemKindLaser).isEmpty();
    std::vector<Adjust::TransducerRef> refs;
    for (const auto &t : transducers)
        refs.push_back({ t->transducerId, t->observationSystemId, t->name });
    projectFile.adjust.resetTransducers(refs, laserProject);
    propagateConfiguration();
    return same;
}

bool ProjectData::updateFromQinsySetup(const QString &path)
{
    Tvl::Decode::QINSyXMLReader reader;
    if (!reader.read(path) || workingVehicles.isEmpty())
        return false;
    const Tvl::SurveyConfig::Vehicle *imported = reader.mainVehicle();
    if (!imported)
        return false;
    Tvl::Decode::QINSyXMLVehicleUpdater updater(*imported);
    updater.setHeadPlaces(headPlaces);
    // The set-up describes the last vehicle of the configuration.
    if (!updater.update(workingVehicles.back()))
        return false;
    baselineVehicles = workingVehicles;
    return true;
}

void ProjectData::loadSetup()
{
    const QString setupPath = projectFile.setupFile;
    if (!setupPath.isEmpty() && QFileInfo(setupPath).isFile()) {
        SurveyConfiguration document;
        if (document.loadFromFile(setupPath)) {
            if (!document.vehicles.isEmpty()) {
                // A set-up written from a line of the second head alone lists that head
                // first; its heads follow their slots into the lines' order, which numbers
                // the pings' observations.
                alignHeadsBySlot(document.vehicles, baselineVehicles);
                baselineVehicles = document.vehicles;
                workingVehicles = document.vehicles;
            }
        } else {
            updateFromQinsySetup(setupPath);
        }
    }
    namespace Unreadable = Tvl::Util::UnreadableFile;
    const QString modified = modifiedConfigurationPath();
    SurveyConfiguration document;
    QString unread;
    const Unreadable::Outcome outcome = Unreadable::read(
        modified,
        [&](QString *reason) {
            if (!QFileInfo(modified).isFile())
                return false;
            if (document.loadFromFile(modified))
                return true;
            *reason = QCoreApplication::translate(
                "ProjectData", "it is not a vessel configuration that can be read");
            return false;
        },
        &unread);
    modifiedConfigurationLeft = outcome == Unreadable::Outcome::Left;
    if (outcome == Unreadable::Outcome::SetAside || modifiedConfigurationLeft) {
        if (!projectFileNote.isEmpty())
            projectFileNote += QLatin1Char('\n');
        projectFileNote += QCoreApplication::translate(
            "ProjectData", "The modified vessel configuration %1 could not be read: %2")
                               .arg(modified, unread);
    }
    if (outcome == Unreadable::Outcome::Read) {
        if (!document.vehicles.isEmpty()) {
            // A project saved while a line of the second head alone came first numbered
            // the heads in that line's order; its heads, results and offsets follow their
            // slots into the order that the lines and the set-up file now give.
            const std::map<int32_t, int32_t> moved
                = alignHeadsBySlot(document.vehicles, workingVehicles);
            if (!moved.empty()) {
                followMovedHeads(projectFile.transducerResults, moved);
                for (auto &entry : projectFile.calibrationHistory) {
                    const auto to = moved.find(entry.first);
                    for (sCalibrationResult &result : entry.second) {
                        if (to != moved.end())
                            result.nTransducerID = to->second;
                    }
                }
                followMovedHeads(projectFile.calibrationHistory, moved);
                std::map<int32_t, Tvl::Math::Point3D> offsets;
                for (const auto &entry : projectFile.adjust.transducers)
                    offsets[entry.first] = entry.second.offset;
                followMovedHeads(offsets, moved);
                for (auto &entry : projectFile.adjust.transducers) {
                    const auto offset = offsets.find(entry.first);
                    entry.second.offset
                        = offset == offsets.end() ? Tvl::Math::Point3D() : offset->second;
                }
            }
            workingVehicles = document.vehicles;
        }
        workingComputationSettings = document.computationSettings;
        workingProcessingSettings = document.esProcessingSettings;
    }
    propagateConfiguration();
}
