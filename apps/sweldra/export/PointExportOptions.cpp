/*
 * Carries the options of a point export to and from a QSettings store, with one key per plain
 * value below a shared prefix. Key names must match in both directions, since load reads what save
 * wrote. Two collections take more than one key: the disabled systems become a count with numbered
 * id and name pairs, and the excluded classes pass through the settings block of a
 * GlobalPointVisibility.
 */
#include "export/PointExportOptions.h"

#include "util/IniSettings.h"
#include "view/GlobalPointVisibility.h"

#include <QSettings>

namespace {

const QString Group = QStringLiteral("pointexport_options/");

QString key(const char *name)
{
    return Group + QLatin1String(name);
}

} // namespace

PointExportOptions::~PointExportOptions() = default;

// Fallbacks for missing keys differ from the member defaults: a store with a format but no
// "outputfilemode" gives 0, one output for all, while a new object has 2.
void PointExportOptions::load(QSettings &settings)
{
    if (!settings.contains(key("format")))
        return;
    format = settings.value(key("format")).toInt();
    inputSelection = settings.value(key("inputselection"), 0).toInt();
    outputFileMode = settings.value(key("outputfilemode"), 0).toInt();
    outputFileName = settings.value(key("outputfilename")).toString();
    outputFolder = settings.value(key("outputfolder")).toString();
    exportAcceptedOnly = settings.value(key("exportacceptedonly"), false).toBool();
    exportRejectionsToFile = settings.value(key("exportrejectionstofile"), false).toBool();
    exportClasses = settings.value(key("exportclasses"), false).toBool();
    useIntensityScaleFactor = settings.value(key("UseIntensityScaleFactor"), false).toBool();
    intensityScaleFactor = settings.value(key("IntensityScaleFactor"), 1.0).toDouble();
    disabledSystems.clear();
    for (const int i :
        Tvl::Util::countedNumbers(settings.value(key("disabledSystemCount"), 0).toInt(),
            settings.allKeys(), key("disabledSystemID"))) {
        const int id = settings.value(Group + QStringLiteral("disabledSystemID%1").arg(i), 0).toInt();
        const QString name = settings.value(Group + QStringLiteral("disabledSystemName%1").arg(i)).toString();
        // When an id occurs twice, emplace keeps the name read first.
        disabledSystems.emplace(id, name.toStdWString());
    }
    settings.beginGroup(key("selected_classes"));
    Tvl::View::GlobalPointVisibility visibility;
    visibility.readSettings(settings);
    settings.endGroup();
    excludedClasses.clear();
    for (int c : visibility.hiddenClasses()) {
        // Codes outside 0 to 254 are dropped, so a stored -1 or 255 does not get into the set.
        if (c >= 0 && c <= 254)
            excludedClasses.insert(c);
    }
}

void PointExportOptions::save(QSettings &settings) const
{
    settings.setValue(key("format"), format);
    settings.setValue(key("inputselection"), inputSelection);
    settings.setValue(key("outputfilemode"), outputFileMode);
    settings.setValue(key("outputfilename"), outputFileName);
    settings.setValue(key("outputfolder"), outputFolder);
    settings.setValue(key("exportacceptedonly"), exportAcceptedOnly);
    settings.setValue(key("exportrejectionstofile"), exportRejectionsToFile);
    settings.setValue(key("exportclasses"), exportClasses);
    settings.setValue(key("UseIntensityScaleFactor"), useIntensityScaleFactor);
    settings.setValue(key("IntensityScaleFactor"), intensityScaleFactor);
    settings.setValue(key("disabledSystemCount"), int(disabledSystems.size()));
    // Numbering starts at 1 and follows the map's id order: systems 3 and 7 give a count of 2,
    // with disabledSystemID1 = 3 and disabledSystemID2 = 7.
    int i = 1;
    for (const auto &system : disabledSystems) {
        settings.setValue(Group + QStringLiteral("disabledSystemID%1").arg(i), system.first);
        settings.setValue(Group + QStringLiteral("disabledSystemName%1").arg(i),
            QString::fromStdWString(system.second));
        ++i;
    }
    // These flags are fixed and not options of the export; load takes just the hidden classes back
    // from this block.
    Tvl::View::GlobalPointVisibility visibility;
    visibility.showRejectAuto = true;
    visibility.showRejectManual = true;
    visibility.showRejectOriginal = true;
    visibility.showAllClasses();
    visibility.setHiddenClasses(excludedClasses);
    settings.beginGroup(key("selected_classes"));
    visibility.writeSettings(settings);
    settings.endGroup();
}
