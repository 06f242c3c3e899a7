#include "project/ProjectFile.h"

#include "decode/files/FileTypes.h"
#include "util/FilePaths.h"
#include "util/IProgress.h"
#include "util/IniSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

#include <algorithm>

namespace {

QString slashes(QString path)
{
    return path.replace(QLatin1Char('\\'), QLatin1Char('/'));
}

// The n of the keys group/prefix n that the file holds, from 1 up to its count: a count read
// from the file is walked only as far as its entries are there. Each n the count promises but
// the file lacks is named in unread as "what n of count".
std::vector<int> countedEntries(QSettings &s, const QString &group, const QString &prefix,
    const QString &countKey, const QString &what, QStringList &unread)
{
    const int count = s.value(countKey, 0).toInt();
    s.beginGroup(group);
    std::vector<int> present = Tvl::Util::numberedNames(s.childKeys(), prefix);
    s.endGroup();
    present.erase(std::remove_if(present.begin(), present.end(),
                      [count](int n) { return n < 1 || n > count; }),
        present.end());
    const int last = present.empty() ? 0 : present.back();
    std::size_t at = 0;
    for (int n = 1; n <= last; ++n) {
        if (present[at] == n)
            ++at;
        else
            unread << QStringLiteral("%1 %2 of %3 is not in it").arg(what).arg(n).arg(count);
    }
    if (last < count)
        unread << QStringLiteral("it counts %1 %2s and holds %3")
                      .arg(count)
                      .arg(what)
                      .arg(present.size());
    return present;
}

// The raw-file entries of an INI project, n from 1 to the last the file holds: one whose line
// is lost keeps its place with an empty path, so that the others keep theirs.
void readRawFiles(QSettings &s, std::vector<ProjectFile::RawFile> &out, QStringList &unread)
{
    const std::vector<int> present
        = countedEntries(s, QStringLiteral("XTFFiles"), QStringLiteral("XTFFile-"),
            QStringLiteral("XTFFiles/Count"), QStringLiteral("raw file"), unread);
    const int last = present.empty() ? 0 : present.back();
    for (int n = 1; n <= last; ++n) {
        const QString key = QStringLiteral("XTFFiles/XTFFile-") + QString::number(n);
        ProjectFile::RawFile file;
        file.path = slashes(s.value(key).toString());
        file.enabled
            = s.value(QStringLiteral("XTFFiles/XTFFileEnabled-") + QString::number(n), true)
                  .toBool();
        out.push_back(file);
    }
}

// Entry number of a legacy line, or 0 when it is none.
int legacyEntryNumber(const QString &text)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok && n >= 1 ? n : 0;
}

// Qt keeps the keys a sync could not write for the next QSettings of the same file, which reads
// them as the file's and writes them once there is room (a reset the user was told did not
// happen): they are made what the project file holds again.
void keepWhatTheFileHolds(QSettings &s, const QString &path)
{
    QFile file(path);
    QSettings::SettingsMap held;
    if (!file.open(QIODevice::ReadOnly) || !Tvl::Util::parseIniSettings(file.readAll(), held)
        || !held.contains(QStringLiteral("General/SetupFile")))
        return;
    s.clear();
    for (auto it = held.constBegin(); it != held.constEnd(); ++it)
        s.setValue(it.key(), it.value());
}

} // namespace

bool ProjectFile::load(const QString &path, bool rebase, QString *damage)
{
    reset();
    int count = 0;
    bool ini = false;
    QStringList unread;
    {
        QSettings s(path, Tvl::Util::iniSettingsFormat());
        ini = QFileInfo(path).isFile() && s.contains(QStringLiteral("General/SetupFile"));
        if (ini) {
            unread = Tvl::Util::unreadIniLines(path);
            readRawFiles(s, rawFiles, unread);
            count = rawFileCount();
            svpFile = slashes(s.value(QStringLiteral("SVPFiles/SVPFile-1")).toString());
            svpSource = s.value(QStringLiteral("General/SvpSource"), 0).toInt();
            setupFile = slashes(s.value(QStringLiteral("General/SetupFile")).toString());
            trajectoryFile = slashes(s.value(QStringLiteral("General/TrajectoryFile")).toString());
            trajectoryRefTime = s.value(QStringLiteral("General/TrajectoryRefTime"), 0.0).toDouble();
            const QString counterKey = QStringLiteral("General/ProjectOpenedCounter");
            projectOpenedCounter = s.contains(counterKey) ? s.value(counterKey).toInt() + 1 : 100;
            overruleMbeModel = s.value(QStringLiteral("General/OverruleMbeModel"), false).toBool();
            mbeManufacturer = s.value(QStringLiteral("General/MbeManufacturer"), 1000).toInt();
            mbeModel = s.value(QStringLiteral("General/MbeModel"), 1001).toInt();
            blockAllLaserData
                = s.value(QStringLiteral("RawDataBlocking/BlockAllLaserData"), true).toBool();
            blockRange = s.value(QStringLiteral("RawDataBlocking/BlockRange"), true).toBool();
            blockRangeMin = s.value(QStringLiteral("RawDataBlocking/BlockRangeMin"), 1.0).toDouble();
            blockRangeMax
                = s.value(QStringLiteral("RawDataBlocking/BlockRangeMax"), 500.0).toDouble();
            lastCalibrationTime = s.value(QStringLiteral("Results/LastCalibrationTime")).toDateTime();
            // A result without its transducer id has nowhere to go; the others are read.
            for (const int n :
                countedEntries(s, QStringLiteral("Results"), QStringLiteral("TransducerID"),
                    QStringLiteral("Results/TDCount"), QStringLiteral("result"), unread)) {
                const QString id = QStringLiteral("Results/TransducerID") + QString::number(n);
                Tvl::Math::sRotationDef angles;
                angles.roll = s.value(QStringLiteral("Results/Roll") + QString::number(n), 0.0)
                                  .toDouble();
                angles.pitch = s.value(QStringLiteral("Results/Pitch") + QString::number(n), 0.0)
                                   .toDouble();
                angles.heading
                    = s.value(QStringLiteral("Results/Heading") + QString::number(n), 0.0)
                          .toDouble();
                transducerResults[s.value(id, 0).toInt()] = angles;
            }
            rawDataFilterSettings.load(s);
            combiCreatorSettings.load(s);
            resultDataFilterSettings.load(s);
            displaySettings.load(s, true);
            adjust.load(s);
            for (const auto &entry : transducerResults)
                loadCalibrationResults(s, entry.first, calibrationHistory[entry.first]);
        }
    }
    if (!ini) {
        importLegacy(path);
        count = rawFileCount();
    }
    if (damage != nullptr && !unread.isEmpty())
        *damage = unread.join(QStringLiteral("; "));
    projectFilePath = slashes(path);
    projectFolder = slashes(QFileInfo(path).absolutePath());
    if (rebase)
        rebaseToFolder(projectFolder);
    return count > 0;
}

bool ProjectFile::save(const QString &path, QString *error) const
{
    const std::unique_ptr<QSettings> file = Tvl::Util::settingsForSave(path, error);
    if (!file)
        return false;
    QSettings &s = *file;
    s.clear();
    s.setValue(QStringLiteral("XTFFiles/Count"), rawFileCount());
    for (int i = 0; i < rawFileCount(); ++i) {
        const QString n = QString::number(i + 1);
        s.setValue(QStringLiteral("XTFFiles/XTFFile-") + n, slashes(rawFiles[i].path));
        s.setValue(QStringLiteral("XTFFiles/XTFFileEnabled-") + n, rawFiles[i].enabled);
    }
    s.setValue(QStringLiteral("SVPFiles/Count"), 1);
    s.setValue(QStringLiteral("SVPFiles/SVPFile-1"), slashes(svpFile));
    s.setValue(QStringLiteral("General/SvpSource"), svpSource);
    s.setValue(QStringLiteral("General/SetupFile"), slashes(setupFile));
    s.setValue(QStringLiteral("General/TrajectoryFile"), slashes(trajectoryFile));
    s.setValue(QStringLiteral("General/TrajectoryRefTime"), trajectoryRefTime);
    s.setValue(QStringLiteral("General/ProjectOpenedCounter"), projectOpenedCounter);
    s.setValue(QStringLiteral("General/OverruleMbeModel"), overruleMbeModel);
    s.setValue(QStringLiteral("General/MbeManufacturer"), mbeManufacturer);
    s.setValue(QStringLiteral("General/MbeModel"), mbeModel);
    s.setValue(QStringLiteral("RawDataBlocking/BlockAllLaserData"), blockAllLaserData);
    s.setValue(QStringLiteral("RawDataBlocking/BlockRange"), blockRange);
    s.setValue(QStringLiteral("RawDataBlocking/BlockRangeMin"), blockRangeMin);
    s.setValue(QStringLiteral("RawDataBlocking/BlockRangeMax"), blockRangeMax);
    s.setValue(QStringLiteral("Results/LastCalibrationTime"), lastCalibrationTime);
    s.setValue(QStringLiteral("Results/TDCount"), static_cast<int>(transducerResults.size()));
    int n = 1;
    for (const auto &[id, angles] : transducerResults) {
        const QString k = QString::number(n++);
        s.setValue(QStringLiteral("Results/TransducerID") + k, id);
        s.setValue(QStringLiteral("Results/Roll") + k, angles.roll);
        s.setValue(QStringLiteral("Results/Pitch") + k, angles.pitch);
        s.setValue(QStringLiteral("Results/Heading") + k, angles.heading);
    }
    rawDataFilterSettings.save(s);
    combiCreatorSettings.save(s);
    resultDataFilterSettings.save(s);
    displaySettings.save(s);
    adjust.save(s);
    for (const auto &[id, list] : calibrationHistory)
        saveCalibrationResults(s, id, list);
    // A file that exists afterwards may still be an older one: the writer's own status
    // tells whether these keys reached it.
    if (Tvl::Util::syncSettings(s, error))
        return true;
    keepWhatTheFileHolds(s, path);
    return false;
}

bool ProjectFile::saveIfWritable(QString *error) const
{
    const QFileInfo info(projectFilePath);
    if (keptAsItIs || projectFilePath.isEmpty() || !info.isFile() || !info.isWritable())
        return false;
    return save(projectFilePath, error);
}

bool ProjectFile::importLegacy(const QString &path)
{
    reset();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const auto entry = [this](int n) -> RawFile & {
        if (static_cast<int>(rawFiles.size()) < n)
            rawFiles.resize(static_cast<std::size_t>(n));
        return rawFiles[static_cast<std::size_t>(n - 1)];
    };
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.contains(QLatin1String("[XTF Files]")) || line.contains(QLatin1String("[SVP Files]")))
            continue;
        if (line.contains(QLatin1String("XTF File Enabled "))) {
            const QStringList parts = line.mid(17).split(QLatin1Char('='));
            const int n = legacyEntryNumber(parts.value(0));
            // An entry number is a count of lines to come: a huge one is no entry.
            if (n > 0 && n <= 100000)
                entry(n).enabled = parts.value(1).trimmed() != QLatin1String("0");
        } else if (line.contains(QLatin1String("XTF File "))) {
            const QStringList parts = line.mid(9).split(QLatin1Char('='));
            const int n = legacyEntryNumber(parts.value(0));
            if (n > 0 && n <= 100000)
                entry(n).path = slashes(parts.mid(1).join(QLatin1Char('=')).trimmed());
        } else if (line.contains(QLatin1String("SVP File "))) {
            const QStringList parts = line.mid(9).split(QLatin1Char('='));
            svpFile = slashes(parts.mid(1).join(QLatin1Char('=')).trimmed());
        }
    }
    return !rawFiles.empty();
}

void ProjectFile::rebaseToFolder(const QString &folder)
{
    const auto rebased = [&folder](const QString &path) {
        return slashes(Tvl::Util::joinPath(folder, QFileInfo(path).fileName()));
    };
    // A raw file whose line was lost keeps its empty place: the folder is no raw file.
    for (RawFile &file : rawFiles)
        if (!file.path.isEmpty())
            file.path = rebased(file.path);
    if (!svpFile.isEmpty())
        svpFile = rebased(svpFile);
    if (!setupFile.isEmpty())
        setupFile = rebased(setupFile);
}

void ProjectFile::resetResults()
{
    for (RawFile &file : rawFiles)
        file.enabled = true;
    projectOpenedCounter = 0;
    adjust = Adjust();
    combiCreatorSettings.reset();
    transducerResults.clear();
    calibrationHistory.clear();
    rawDataFilterSettings = RawDataFilterSettings();
    resultDataFilterSettings.setDefaults(0.0);
    displaySettings.setDefaults(0.0);
    lastCalibrationTime = QDateTime();
}

void ProjectFile::setTransducerResult(int32_t transducerId, const Tvl::Math::sRotationDef &angles)
{
    transducerResults[transducerId] = angles;
}

std::vector<sCalibrationResult> &ProjectFile::calibrationHistoryOf(int32_t transducerId)
{
    return calibrationHistory[transducerId];
}

bool ProjectFile::setMultibeamModel(
    int32_t manufacturer, int32_t model, bool overrule, QString *error)
{
    mbeManufacturer = manufacturer;
    mbeModel = model;
    overruleMbeModel = overrule;
    QString reason;
    if (saveIfWritable(&reason))
        return true;
    if (error != nullptr && !reason.isEmpty())
        *error = projectFilePath + QStringLiteral(": ") + reason;
    return false;
}

void ProjectFile::addRawFile(const QString &path)
{
    rawFiles.push_back({ slashes(path), true });
}

void ProjectFile::setRawFiles(const QStringList &paths)
{
    rawFiles.clear();
    for (const QString &path : paths)
        addRawFile(path);
}

bool ProjectFile::rawFileEnabled(int index) const
{
    return index >= 0 && index < rawFileCount() && rawFiles[static_cast<std::size_t>(index)].enabled;
}

void ProjectFile::setRawFileEnabled(int index, bool enabled)
{
    if (index >= 0 && index < rawFileCount())
        rawFiles[static_cast<std::size_t>(index)].enabled = enabled;
}

QString ProjectFile::baseName() const
{
    return QFileInfo(projectFilePath).completeBaseName();
}

QStringList ProjectFile::inputFiles() const
{
    QStringList list;
    for (const QString *path : { &svpFile, &setupFile, &trajectoryFile }) {
        if (!path->isEmpty())
            list << *path;
    }
    for (const RawFile &file : rawFiles)
        list << file.path;
    return list;
}

bool copyProjectInputFiles(
    const QString &projectFilePath, Tvl::Util::IProgress *progress, QStringList *failures)
{
    ProjectFile project;
    if (!project.load(projectFilePath, false))
        return false;
    QStringList list = project.inputFiles();
    for (const QString &path : project.inputFiles()) {
        if (Tvl::Decode::detectFileType(path) == Tvl::Decode::FileType::HypackHsx) {
            const QFileInfo info(path);
            list << Tvl::Util::joinPath(info.path(), info.completeBaseName() + QStringLiteral(".raw"));
        }
    }
    for (int i = 0; i < list.size(); ++i) {
        if (progress)
            progress->setProgress(100 * i / list.size());
        const QString &source = list[i];
        const QString target
            = Tvl::Util::joinPath(project.projectFolder, QFileInfo(source).fileName());
        if (!QFileInfo(source).isFile() || Tvl::Util::samePath(source, target)
            || QFileInfo::exists(target))
            continue;
        QFile file(source);
        if (!file.copy(target) && failures)
            failures->append(target + QStringLiteral(": ") + file.errorString());
    }
    return true;
}
