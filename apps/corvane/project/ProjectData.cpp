#include "project/ProjectData.h"

#include "project/BeamIterator.h"
#include "project/CombiCreatorObject.h"
#include "project/CombiCreatorSlope.h"
#include "project/CombiCreatorSlopeTilted.h"
#include "project/MbeFileIterator.h"

#include "math/IGeoTransform.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

ProjectData *s_currentProject = nullptr;

// Which of the names is the name: the one spelled the same; else the only one that differs
// from it in case alone (a project moved over a disk that ignores case). -1 when none is, or
// when several differ in case alone and none is spelled the same.
template <typename NameAt> int placeOfName(const QString &name, int count, NameAt nameAt)
{
    int inOtherCase = -1;
    int othersInCase = 0;
    for (int i = 0; i < count; ++i) {
        const QString candidate = nameAt(i);
        if (candidate == name)
            return i;
        if (Tvl::Util::samePath(candidate, name)) {
            inOtherCase = i;
            ++othersInCase;
        }
    }
    return othersInCase == 1 ? inOtherCase : -1;
}

} // namespace

ProjectData::ProjectData() = default;

ProjectData::~ProjectData() = default;

MbeFile *ProjectData::file(int index) const
{
    return index >= 0 && index < fileCount() ? files[static_cast<std::size_t>(index)].get()
                                             : nullptr;
}

Transducer *ProjectData::findTransducer(int32_t transducerId) const
{
    for (const auto &t : transducers) {
        if (t->transducerId == transducerId)
            return t.get();
    }
    return nullptr;
}

CalCombi *ProjectData::findCombination(int32_t transducerId, int index) const
{
    Transducer *t = findTransducer(transducerId);
    if (!t || index < 0 || index >= static_cast<int>(t->combinations.size()))
        return nullptr;
    return &t->combinations[static_cast<std::size_t>(index)];
}

unsigned ProjectData::combinationCount() const
{
    unsigned count = 0;
    for (const auto &t : transducers)
        count += static_cast<unsigned>(t->combinations.size());
    return count;
}

int ProjectData::enabledFileCount() const
{
    int count = 0;
    for (const auto &f : files)
        count += f->used != 0 ? 1 : 0;
    return count;
}

std::set<int32_t> ProjectData::transducerObservationIds() const
{
    std::set<int32_t> ids;
    for (const auto &t : transducers)
        ids.insert(t->observationId);
    return ids;
}

std::shared_ptr<BeamContainerIterator> ProjectData::createPingIterator(
    int32_t headId, bool enabledOnly) const
{
    std::vector<int32_t> all;
    for (int i = 0; i < fileCount(); ++i)
        all.push_back(i);
    return std::make_shared<BeamContainerIterator>(*this, all, !enabledOnly, headId);
}

std::shared_ptr<BeamContainerIterator> ProjectData::createPingIterator(
    int32_t fileIndex, int32_t headId, bool enabledOnly) const
{
    std::vector<int32_t> list;
    if (fileIndex != -1)
        list.push_back(fileIndex);
    return std::make_shared<BeamContainerIterator>(*this, list, !enabledOnly, headId);
}

std::shared_ptr<BeamContainerIterator> ProjectData::createPingIterator(
    const std::vector<int32_t> &fileIndexes, int32_t headId, bool enabledOnly) const
{
    return std::make_shared<BeamContainerIterator>(*this, fileIndexes, !enabledOnly, headId);
}

std::shared_ptr<BeamIterator> ProjectData::createBeamIterator(int32_t headId, bool acceptedOnly) const
{
    std::vector<int32_t> all;
    for (int i = 0; i < fileCount(); ++i)
        all.push_back(i);
    return std::make_shared<BeamIterator>(*this, all, false, headId, !acceptedOnly);
}

std::shared_ptr<BeamIterator> ProjectData::createBeamIterator(
    int32_t fileA, int32_t fileB, int32_t headId, bool acceptedOnly) const
{
    std::vector<int32_t> list;
    for (int32_t index : { fileA, fileB }) {
        if (index != -1)
            list.push_back(index);
    }
    return std::make_shared<BeamIterator>(*this, list, false, headId, !acceptedOnly);
}

std::shared_ptr<MbeFileIterator> ProjectData::createFileIterator(
    bool enabledOnly, const std::vector<int32_t> &fileIndexes) const
{
    return std::make_shared<MbeFileIterator>(*this, fileIndexes, !enabledOnly);
}

void ProjectData::setCalibrationHistory(
    int32_t transducerId, const std::vector<sCalibrationResult> &list)
{
    projectFile.calibrationHistoryOf(transducerId) = list;
    projectFile.lastCalibrationTime = list.empty() ? QDateTime() : list.front().time;
}

void ProjectData::setDisplaySettings(const DisplaySettings &settings)
{
    projectFile.displaySettings = settings;
}

void ProjectData::setBeamCleaned(int fileIndex, int pingIndex, int beamIndex)
{
    MbeFile *f = file(fileIndex);
    if (!f || pingIndex < 0 || pingIndex >= static_cast<int>(f->pings.size()))
        return;
    auto &beams = f->pings[static_cast<std::size_t>(pingIndex)].beams;
    if (beamIndex >= 0 && beamIndex < static_cast<int>(beams.size()))
        beams[static_cast<std::size_t>(beamIndex)].flags |= Tvl::MbeCalc::BeamEntry::BlockedByLimit;
}

Tvl::Math::Point3D ProjectData::toGeographic(const Tvl::Math::Point3D &point) const
{
    Tvl::Math::Point3D p = point;
    if (localTransform)
        localTransform->inverseTransform(p);
    return p;
}

QString ProjectData::rejectionsPath() const
{
    return projectFile.projectFilePath + QStringLiteral(".rejections");
}

QString ProjectData::modifiedConfigurationPath() const
{
    const QFileInfo info(projectFile.projectFilePath);
    return QDir::cleanPath(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
        + QStringLiteral(".config.xml"));
}

QString ProjectData::lineName(int fileIndex) const
{
    const MbeFile *record = file(fileIndex);
    return record ? QFileInfo(record->path).fileName() : QString();
}

bool ProjectData::writeRejections(QString *error) const
{
    // Each line is numbered by its place in the project's list, which the version before reads
    // as the place it was loaded at whenever every line is there.
    const auto listedAt = [this](const QString &name) {
        return placeOfName(name, projectFile.rawFileCount(), [this](int n) {
            return QFileInfo(projectFile.rawFiles[std::size_t(n)].path).fileName();
        });
    };
    std::vector<RejectionsFile::Line> lines;
    for (int i = 0; i < fileCount(); ++i) {
        RejectionsFile::Line line;
        line.name = lineName(i);
        const int listed = listedAt(line.name);
        line.number = listed >= 0 ? listed : i;
        const auto &pings = files[static_cast<std::size_t>(i)]->pings;
        for (std::size_t j = 0; j < pings.size(); ++j) {
            for (std::size_t k = 0; k < pings[j].beams.size(); ++k) {
                if ((pings[j].beams[k].flags & 0x00FF) != 0)
                    line.beams.emplace_back(int32_t(j), int32_t(k));
            }
        }
        if (!line.beams.empty())
            lines.push_back(std::move(line));
    }
    // Lines not loaded keep their cleaning for when they are back, beyond the list when they
    // are no longer in it, where the version before skips them.
    int beyond = std::max(projectFile.rawFileCount(), fileCount());
    for (RejectionsFile::Line line : rejectionsOfAbsentLines) {
        const int listed = listedAt(line.name);
        line.number = listed >= 0 ? listed : beyond++;
        lines.push_back(std::move(line));
    }

    // The user's cleaning lives only in this file: write it whole or keep the old one.
    Tvl::Util::FileReplacement out(rejectionsPath());
    if (!out.open())
        return out.commit(error);
    QDataStream stream(&out);
    stream.setByteOrder(QDataStream::LittleEndian);
    RejectionsFile::write(stream, lines);
    return out.commit(error);
}

bool ProjectData::readRejections()
{
    QFile in(rejectionsPath());
    if (!in.open(QIODevice::ReadOnly))
        return false;
    rejectionsOfAbsentLines.clear();
    const RejectionsFile::Content content = RejectionsFile::read(in);
    for (RejectionsFile::Line line : content.lines) {
        // The version before numbered the lines as loaded, which was their place in the list
        // while every line was there.
        if (!content.named) {
            if (line.number < 0 || line.number >= projectFile.rawFileCount())
                continue;
            line.name = QFileInfo(projectFile.rawFiles[std::size_t(line.number)].path).fileName();
        }
        const int index
            = placeOfName(line.name, fileCount(), [this](int i) { return lineName(i); });
        if (index < 0) {
            rejectionsOfAbsentLines.push_back(line);
            continue;
        }
        for (const auto &[ping, beam] : line.beams)
            setBeamCleaned(index, ping, beam);
    }
    return true;
}

bool ProjectData::close(bool save, QString *error)
{
    bool written = true;
    QStringList failures;
    QString reason;
    if (save && !projectFile.projectFilePath.isEmpty()) {
        if (!projectFile.saveIfWritable(&reason) && !reason.isEmpty()) {
            written = false;
            failures << projectFile.projectFilePath + QStringLiteral(": ") + reason;
        }
        if (projectFile.lastCalibrationTime.isValid() && !writeRejections(&reason)) {
            written = false;
            failures << rejectionsPath() + QStringLiteral(": ") + reason;
        }
        bool changed = workingComputationSettings.size() != baselineComputationSettings.size()
            || workingProcessingSettings.size() != baselineProcessingSettings.size();
        for (int i = 0; i < workingVehicles.size() && !changed; ++i)
            changed = i >= baselineVehicles.size() || workingVehicles[i] != baselineVehicles[i];
        for (std::size_t i = 0; i < workingComputationSettings.size() && !changed; ++i)
            changed = !(workingComputationSettings[i] == baselineComputationSettings[i]);
        for (std::size_t i = 0; i < workingProcessingSettings.size() && !changed; ++i)
            changed = !(workingProcessingSettings[i] == baselineProcessingSettings[i]);
        // A modified configuration that could not be read nor set aside stays as it is.
        if (changed && !modifiedConfigurationLeft) {
            Tvl::SurveyConfig::SurveyConfiguration modified;
            modified.vehicles = workingVehicles;
            modified.computationSettings = workingComputationSettings;
            modified.esProcessingSettings = workingProcessingSettings;
            if (!modified.saveToFile(modifiedConfigurationPath(), &reason)) {
                written = false;
                failures << modifiedConfigurationPath() + QStringLiteral(": ") + reason;
            }
        } else if (!modifiedConfigurationLeft && QFile::exists(modifiedConfigurationPath())) {
            QFile::remove(modifiedConfigurationPath());
        }
    }
    if (!written) {
        if (error != nullptr)
            *error = failures.join(QLatin1Char('\n'));
        // Nothing is let go: the cleaning can be saved once there is room.
        return false;
    }
    files.clear();
    rejectionsOfAbsentLines.clear();
    headPlaces.clear();
    projectFile.reset();
    modifiedConfigurationLeft = false;
    localTransform.reset();
    localCrs = LocalCrs();
    transducers.clear();
    travelTimeMin = std::numeric_limits<double>::max();
    travelTimeMax = std::numeric_limits<double>::lowest();
    rayTracingModel.clearProfile();
    svLookupTable.clear();
    profile = Tvl::SurveyConfig::SvpProfile();
    workingVehicles.clear();
    effectiveVehicles.clear();
    baselineVehicles.clear();
    workingProcessingSettings.clear();
    baselineProcessingSettings.clear();
    workingComputationSettings.clear();
    baselineComputationSettings.clear();
    tilted = false;
    laserProject = false;
    footprintPings.clear();
    grid.clear(false);
    lineGrids.build(0, {}, false, {}, 1.0);
    return written;
}

bool ProjectData::resetProject(QString *error)
{
    projectFile.adjust = Adjust();
    projectFile.resetResults();
    QString reason;
    if (!projectFile.saveIfWritable(&reason) && !reason.isEmpty()) {
        if (error != nullptr)
            *error = projectFile.projectFilePath + QStringLiteral(": ") + reason;
        return false;
    }
    QFile::remove(rejectionsPath());
    rejectionsOfAbsentLines.clear();
    QFile::remove(modifiedConfigurationPath());
    workingVehicles = baselineVehicles;
    workingComputationSettings = baselineComputationSettings;
    workingProcessingSettings = baselineProcessingSettings;
    propagateConfiguration();
    return true;
}

void setCurrentProject(ProjectData *project)
{
    s_currentProject = project;
}

ProjectData *currentProject()
{
    return s_currentProject;
}

bool isLaserProject()
{
    return s_currentProject && s_currentProject->laserProject;
}

bool isTiltedProject()
{
    return s_currentProject && s_currentProject->tilted;
}

double angleStepResolution()
{
    return isLaserProject() ? 0.001 : 0.01;
}

int angleDecimals()
{
    return isLaserProject() ? 3 : 2;
}

double fileGridCellSize()
{
    if (isLaserProject())
        return 0.5;
    return s_currentProject ? s_currentProject->cellSize : 1.0;
}

std::shared_ptr<CombiCreator> createCombiCreator(bool laserHead)
{
    if (!s_currentProject)
        return nullptr;
    if (laserHead && s_currentProject->projectFile.combiCreatorSettings.hasObjectArea())
        return std::make_shared<CombiCreatorObject>(*s_currentProject);
    if (isTiltedProject())
        return std::make_shared<CombiCreatorSlopeTilted>(*s_currentProject);
    return std::make_shared<CombiCreatorSlope>(*s_currentProject);
}
