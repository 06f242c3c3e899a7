#include "viewsettings/GeneralSettings.h"

#include "util/SettingsFieldList.h"
#include "util/StandardFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Tvl::Sweldra {

namespace {

// An INI file writes a group "general" as [%General], which a new process reads back as
// "General/": spelling the group so keeps the keys from one run to the next.
QString key(const char *name)
{
    return QStringLiteral("General/") + QLatin1String(name);
}

using Fields = Util::SettingsFieldList<GeneralSettings>;
using G = GeneralSettings;

// The stored fields but the coordinate system's; a missing key keeps the default.
const Fields &fields()
{
    static const Fields list
        = Fields()
              .add(key("LastPointsFilePath"), &G::LastPointsFilePath)
              .add(key("LastImportCadFilePath"), &G::LastImportCadFilePath)
              .add(key("LastImportFormat"), &G::LastImportFormat)
              .add(key("ImportRejectedPoints"), &G::ImportRejectedPoints)
              .add(key("ImportUseGridIntensity"), &G::ImportUseGridIntensity)
              .add(key("ImportHeightScaleFactor"), &G::ImportHeightScaleFactor)
              .add(key("ImportUserDefFormatEnabled"), &G::ImportUserDefFormatEnabled)
              .add(key("ImportUserDefFormat"), &G::ImportUserDefFormat)
              .add(key("ViewPropDlgLastPage"), &G::ViewPropDlgLastPage)
              .add(key("UserLevel"), &G::UserLevel)
              .add(key("NoHeightTransform"), &G::NoHeightTransform)
              .add(key("RTKHeight"), &G::RTKHeight)
              .add(key("OverruleDateTimeMode"), &G::OverruleDateTimeMode)
              .add(key("OverruleDateTime"), &G::OverruleDateTime)
              .add(key("CopyTvlRawFiles"), &G::CopyTvlRawFiles)
              .add(key("ImportAreaID"), &G::ImportAreaID)
              .add(key("ImportAreaInside"), &G::ImportAreaInside);
    return list;
}

using Tvl::Util::documentsFolder;

} // namespace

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
