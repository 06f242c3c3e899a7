#include "viewsettings/GeneralSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Tvl::Sweldra {

namespace {

// An INI file writes a group "general" as [%General], which a new process reads back as
// "General/": spelling the group so keeps the keys from one run to the next.
QString key(const char *name)
{
    return QStringLiteral("General/") + QLatin1String(name);
}

template <typename T> void takeIfPresent(const QSettings &settings, const char *name, T &field)
{
    const QString k = key(name);
    if (settings.contains(k))
        field = settings.value(k).value<T>();
}

QString documentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

} // namespace

void GeneralSettings::load(QSettings &settings)
{
    *this = GeneralSettings();
    takeIfPresent(settings, "LastPointsFilePath", LastPointsFilePath);
    takeIfPresent(settings, "LastImportCadFilePath", LastImportCadFilePath);
    takeIfPresent(settings, "LastImportFormat", LastImportFormat);
    takeIfPresent(settings, "ImportRejectedPoints", ImportRejectedPoints);
    takeIfPresent(settings, "ImportUseGridIntensity", ImportUseGridIntensity);
    takeIfPresent(settings, "ImportHeightScaleFactor", ImportHeightScaleFactor);
    takeIfPresent(settings, "ImportUserDefFormatEnabled", ImportUserDefFormatEnabled);
    takeIfPresent(settings, "ImportUserDefFormat", ImportUserDefFormat);
    takeIfPresent(settings, "ViewPropDlgLastPage", ViewPropDlgLastPage);
    takeIfPresent(settings, "UserLevel", UserLevel);
    takeIfPresent(settings, "NoHeightTransform", NoHeightTransform);
    takeIfPresent(settings, "RTKHeight", RTKHeight);
    // A mode means nothing without the definition it belongs to.
    if (settings.contains(key("LastCRSDef"))) {
        LastCRSDef = settings.value(key("LastCRSDef")).toString().toStdWString();
        LastCRSMode = settings.value(key("LastCRSMode"), 0).toInt();
    }
    OverruleDateTimeMode = settings.value(key("OverruleDateTimeMode"), 0).toInt();
    OverruleDateTime = settings.value(key("OverruleDateTime"), 0.0).toDouble();
    CopyTvlRawFiles = settings.value(key("CopyTvlRawFiles"), true).toBool();
    ImportAreaID = settings.value(key("ImportAreaID"), 0).toInt();
    ImportAreaInside = settings.value(key("ImportAreaInside"), true).toBool();

    // An empty folder is the working folder and stays.
    if (!LastPointsFilePath.isEmpty() && !QDir(LastPointsFilePath).exists())
        LastPointsFilePath = documentsFolder();
    if (LastImportCadFilePath.isEmpty() || !QFileInfo::exists(LastImportCadFilePath))
        LastImportCadFilePath = documentsFolder();
}

void GeneralSettings::save(QSettings &settings) const
{
    settings.setValue(key("LastPointsFilePath"), LastPointsFilePath);
    settings.setValue(key("LastImportCadFilePath"), LastImportCadFilePath);
    settings.setValue(key("LastImportFormat"), LastImportFormat);
    settings.setValue(key("ImportRejectedPoints"), ImportRejectedPoints);
    settings.setValue(key("ImportUseGridIntensity"), ImportUseGridIntensity);
    settings.setValue(key("ImportHeightScaleFactor"), ImportHeightScaleFactor);
    settings.setValue(key("ImportUserDefFormatEnabled"), ImportUserDefFormatEnabled);
    settings.setValue(key("ImportUserDefFormat"), ImportUserDefFormat);
    settings.setValue(key("ViewPropDlgLastPage"), ViewPropDlgLastPage);
    settings.setValue(key("UserLevel"), UserLevel);
    settings.setValue(key("NoHeightTransform"), NoHeightTransform);
    settings.setValue(key("RTKHeight"), RTKHeight);
    settings.setValue(key("LastCRSDef"), QString::fromStdWString(LastCRSDef));
    settings.setValue(key("LastCRSMode"), LastCRSMode);
    settings.setValue(key("OverruleDateTimeMode"), OverruleDateTimeMode);
    settings.setValue(key("OverruleDateTime"), OverruleDateTime);
    settings.setValue(key("CopyTvlRawFiles"), CopyTvlRawFiles);
    settings.setValue(key("ImportAreaID"), ImportAreaID);
    settings.setValue(key("ImportAreaInside"), ImportAreaInside);
}

} // namespace Tvl::Sweldra
