/*
 * Hands the editor's start record over through an INI file, written and read with the same keys.
 * writeTo and readFrom do the work on a given path, while write and read pass them the account's
 * default one. The presence of the survey configuration key decides whether a file counts as a
 * record.
 */
#include "traject/EditorStartup.h"

#include "data/traject/TrajectoryFormats.h"
#include "util/FilePaths.h"
#include "util/IniSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Tvl::Traject {

namespace {

const QString keySurveyConfig = QStringLiteral("SurveyConfig");
const QString keyTrajectoryFile = QStringLiteral("TrajectoryFile");
const QString keyRawFileCount = QStringLiteral("RawFileCount");

// Numbers start at 1, so rawFiles.at(0) is stored as RawFile-1.
QString rawFileKey(int n)
{
    return QStringLiteral("RawFile-") + QString::number(n);
}

} // namespace

void EditorStartup::clear()
{
    surveyConfig.clear();
    trajectoryFile.clear();
    rawFiles.clear();
}

bool EditorStartup::writeTo(const QString &path, QString *error) const
{
    QSettings ini(path, Tvl::Util::iniSettingsFormat());
    // Drops old keys, so a list cut from three files to two leaves no RawFile-3 behind.
    ini.clear();
    ini.setValue(keySurveyConfig, surveyConfig);
    ini.setValue(keyTrajectoryFile, trajectoryFile);
    ini.setValue(keyRawFileCount, rawFiles.size());
    for (int i = 0; i < rawFiles.size(); ++i)
        ini.setValue(rawFileKey(i + 1), rawFiles.at(i));
    return Tvl::Util::syncSettings(ini, error);
}

bool EditorStartup::write(QString *error) const
{
    return writeTo(defaultPath(), error);
}

bool EditorStartup::readFrom(const QString &path)
{
    // Comes first, so a failed read leaves no values of an earlier record.
    clear();
    QSettings ini(path, Tvl::Util::iniSettingsFormat());
    // Only the key must exist; an empty value still reads as a record.
    if (!ini.contains(keySurveyConfig))
        return false;
    surveyConfig = ini.value(keySurveyConfig).toString();
    trajectoryFile = ini.value(keyTrajectoryFile).toString();
    // A missing or non-numeric count reads as 0, giving no raw files. A missing file key within
    // the count adds an empty string.
    const int count = ini.value(keyRawFileCount).toInt();
    for (int n = 1; n <= count; ++n)
        rawFiles.append(ini.value(rawFileKey(n)).toString());
    return true;
}

bool EditorStartup::read()
{
    return readFrom(defaultPath());
}

QString EditorStartup::defaultPath()
{
    // Every account writes the temporary folder: a name there of its own that no other account
    // can take or link elsewhere first.
    // Without one (no room for a folder), none: the shared name could be another's link.
    const QString folder = Util::accountFolder(QDir::tempPath(), QStringLiteral("VelmoraStartup"));
    return folder.isEmpty() ? QString() : Util::joinPath(folder, QStringLiteral("VelmoraStartup.ini"));
}

bool EditorStartup::isOwnTrajectoryFile() const
{
    if (trajectoryFile.isEmpty())
        return false;
    // Only the part after the last dot is compared.
    return QFileInfo(trajectoryFile).suffix().toUpper() == defaultSuffix(FormatTvl).toUpper();
}

} // namespace Tvl::Traject
