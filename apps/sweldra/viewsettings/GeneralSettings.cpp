#include "viewsettings/GeneralSettings.h"

#include "util/SettingsFieldList.h"
#include "util/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Tvl::Sweldra {

namespace {

using Fields = Util::SettingsFieldList<GeneralSettings>;
using G = GeneralSettings;

// The stored fields but the coordinate system's; a missing key keeps the default.
const Fields &fields()
{
    static const Fields list
        = Fields()
              .add(G::key("LastPointsFilePath"), &G::LastPointsFilePath)
              .add(G::key("LastImportCadFilePath"), &G::LastImportCadFilePath)
              .add(G::key("LastImportFormat"), &G::LastImportFormat)
              .add(G::key("ImportRejectedPoints"), &G::ImportRejectedPoints)
              .add(G::key("ImportUseGridIntensity"), &G::ImportUseGridIntensity)
              .add(G::key("ImportHeightScaleFactor"), &G::ImportHeightScaleFactor)
              .add(G::key("ImportUserDefFormatEnabled"), &G::ImportUserDefFormatEnabled)
              .add(G::key("ImportUserDefFormat"), &G::ImportUserDefFormat)
              .add(G::key("ViewPropDlgLastPage"), &G::ViewPropDlgLastPage)
              .add(G::key("UserLevel"), &G::UserLevel)
              .add(G::key("NoHeightTransform"), &G::NoHeightTransform)
              .add(G::key("RTKHeight"), &G::RTKHeight)
              .add(G::key("OverruleDateTimeMode"), &G::OverruleDateTimeMode)
              .add(G::key("OverruleDateTime"), &G::OverruleDateTime)
              .add(G::key("CopyTvlRawFiles"), &G::CopyTvlRawFiles)
              .add(G::key("ImportAreaID"), &G::ImportAreaID)
              .add(G::key("ImportAreaInside"), &G::ImportAreaInside);
    return list;
}

using Tvl::Util::documentsFolder;

} // namespace

QString GeneralSettings::key(const char *name)
{
    // An INI file writes a group "general" as [%General], which a new process reads back as
    // "General/": spelling the group so keeps the keys from one run to the next.
    return QStringLiteral("General/") + QLatin1String(name);
}

void GeneralSettings::load(QSettings &settings)
{
    *this = GeneralSettings();
    fields().load(settings, *this);
    // A mode means nothing without the definition it belongs to.
    if (settings.contains(key("LastCRSDef"))) {
        LastCRSDef = settings.value(key("LastCRSDef")).toString().toStdWString();
        LastCRSMode = settings.value(key("LastCRSMode"), 0).toInt();
    }

    // An empty folder is the working folder and stays.
    if (!LastPointsFilePath.isEmpty() && !QDir(LastPointsFilePath).exists())
        LastPointsFilePath = documentsFolder();
    if (LastImportCadFilePath.isEmpty() || !QFileInfo::exists(LastImportCadFilePath))
        LastImportCadFilePath = documentsFolder();
}

void GeneralSettings::save(QSettings &settings) const
{
    fields().save(settings, *this);
    settings.setValue(key("LastCRSDef"), QString::fromStdWString(LastCRSDef));
    settings.setValue(key("LastCRSMode"), LastCRSMode);
}

} // namespace Tvl::Sweldra
