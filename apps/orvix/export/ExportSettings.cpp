/*
 * Stores an export's settings in a QSettings group and loads them back. Single values have a key
 * each, while files and devices are kept as a count with keys numbered from 1. The format's own
 * settings go into a nested group, so their keys cannot collide with the common ones. Writing and
 * reading must use the same key names, so a new setting has to be added to both.
 */
#include "export/ExportSettings.h"
#include "util/IniSettings.h"

#include <QSettings>

namespace GenericExport {

namespace {

const QString advancedGroup = QStringLiteral("AdvancedSettings");

} // namespace

void ExportSettings::reset()
{
    *this = ExportSettings();
}

void ExportSettings::writeSettings(QSettings &settings) const
{
    settings.setValue(QStringLiteral("ExportToSingleFile"), ExportToSingleFile);
    settings.setValue(QStringLiteral("ExportConfig"), ExportConfig);
    settings.setValue(QStringLiteral("ExportSvp"), ExportSvp);
    settings.setValue(QStringLiteral("IncludeRunInOut"), IncludeRunInOut);
    settings.setValue(QStringLiteral("ExportPath"), ExportPath);
    settings.setValue(QStringLiteral("ExportFormatID"), ExportFormatID);
    settings.setValue(QStringLiteral("InputFileCount"), InputFiles.size());
    // Two files give InputFileCount 2 with the keys InputFile1 and InputFile2.
    for (int i = 0; i < InputFiles.size(); ++i)
        settings.setValue(QStringLiteral("InputFile%1").arg(i + 1), InputFiles.at(i));
    settings.setValue(QStringLiteral("SelectedDeviceCount"), static_cast<int>(SelectedDevices.size()));
    int number = 1;
    for (int device : SelectedDevices)
        settings.setValue(QStringLiteral("SelectedDevice%1").arg(number++), device);
    // Keys of other formats stay: the group is added to, not replaced.
    settings.beginGroup(advancedGroup);
    for (auto it = AdvancedSettings.cbegin(); it != AdvancedSettings.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.endGroup();
}

void ExportSettings::readSettings(QSettings &settings)
{
    // The lists below are added to, so old entries must go first. The reset also supplies the
    // defaults that the following reads fall back on when a key is absent.
    reset();
    ExportToSingleFile
        = settings.value(QStringLiteral("ExportToSingleFile"), ExportToSingleFile).toBool();
    ExportConfig = settings.value(QStringLiteral("ExportConfig"), ExportConfig).toBool();
    ExportSvp = settings.value(QStringLiteral("ExportSvp"), ExportSvp).toBool();
    IncludeRunInOut = settings.value(QStringLiteral("IncludeRunInOut"), IncludeRunInOut).toBool();
    ExportPath = settings.value(QStringLiteral("ExportPath"), ExportPath).toString();
    ExportFormatID = settings.value(QStringLiteral("ExportFormatID"), ExportFormatID).toInt();
    for (const int i :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("InputFileCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("InputFile"))) {
        const QString file = settings.value(QStringLiteral("InputFile%1").arg(i)).toString();
        // Empty entries are dropped, so the list can end up shorter than the stored count.
        if (!file.isEmpty())
            InputFiles << file;
    }
    for (const int i :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("SelectedDeviceCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("SelectedDevice"))) {
        const int device = settings.value(QStringLiteral("SelectedDevice%1").arg(i), 0).toInt();
        // 0 stands for a missing or non-numeric value and is not taken as a device id. The set
        // drops duplicates.
        if (device != 0)
            SelectedDevices.insert(device);
    }
    settings.beginGroup(advancedGroup);
    // Loads the keys of whichever formats have been stored in the group, not just those of the
    // selected one.
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        AdvancedSettings.insert(key, settings.value(key));
    settings.endGroup();
}

} // namespace GenericExport
