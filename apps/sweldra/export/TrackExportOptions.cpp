/*
 * Loads and saves the settings of a track export in one group of a QSettings store. Load starts
 * from the defaults and stops there if the Format key is missing; save writes the same keys that
 * load reads. The set of disabled systems is stored as a count with numbered pairs of id and name.
 */
#include "export/TrackExportOptions.h"
#include "util/IniSettings.h"

#include <QSettings>

TrackExportOptions::~TrackExportOptions() = default;

bool TrackExportOptions::load(QSettings &settings)
{
    *this = TrackExportOptions();
    // Save always writes Format, so this one key stands for the whole group. It is looked up by
    // its full path since the group is not open yet.
    if (!settings.contains(QStringLiteral("TrackExportOptions/Format")))
        return false;
    const TrackExportOptions d;
    settings.beginGroup(QStringLiteral("TrackExportOptions"));
    format = settings.value(QStringLiteral("Format"), d.format).toString();
    inputSelection = settings.value(QStringLiteral("InputSelection"), d.inputSelection).toInt();
    // Numbers are taken as stored without a range check; the code that uses a choice has to cope
    // with unknown values.
    positionReduction = settings.value(QStringLiteral("PositionReduction"), d.positionReduction).toInt();
    // This key and the next are longer than their field names; both spellings have to match those
    // in save.
    minDistance = settings.value(QStringLiteral("PositionReductionMinDistance"), d.minDistance).toDouble();
    smoothing = settings.value(QStringLiteral("PositionReductionSmoothing"), d.smoothing).toBool();
    outputFileMode = settings.value(QStringLiteral("OutputFileMode"), d.outputFileMode).toInt();
    outputFileName = settings.value(QStringLiteral("OutputFileName"), d.outputFileName).toString();
    outputFolder = settings.value(QStringLiteral("OutputFolder"), d.outputFolder).toString();
    exportAcceptedOnly = settings.value(QStringLiteral("ExportAcceptedOnly"), d.exportAcceptedOnly).toBool();
    for (const int n :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("DisabledSystemCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("DisabledSystemID"))) {
        const int id = settings.value(QStringLiteral("DisabledSystemID%1").arg(n), 0).toInt();
        const QString name = settings.value(QStringLiteral("DisabledSystemName%1").arg(n)).toString();
        // The set drops a repeated pair of id and name, but the same id under two names stays as
        // two entries.
        disabledSystems.emplace(id, name.toStdWString());
    }
    settings.endGroup();
    return true;
}

void TrackExportOptions::save(QSettings &settings) const
{
    settings.beginGroup(QStringLiteral("TrackExportOptions"));
    settings.setValue(QStringLiteral("Format"), format);
    settings.setValue(QStringLiteral("InputSelection"), inputSelection);
    settings.setValue(QStringLiteral("PositionReduction"), positionReduction);
    settings.setValue(QStringLiteral("PositionReductionMinDistance"), minDistance);
    settings.setValue(QStringLiteral("PositionReductionSmoothing"), smoothing);
    settings.setValue(QStringLiteral("OutputFileMode"), outputFileMode);
    settings.setValue(QStringLiteral("OutputFileName"), outputFileName);
    settings.setValue(QStringLiteral("OutputFolder"), outputFolder);
    settings.setValue(QStringLiteral("ExportAcceptedOnly"), exportAcceptedOnly);
    settings.setValue(QStringLiteral("DisabledSystemCount"), int(disabledSystems.size()));
    int n = 0;
    // The set is ordered by id, then name, so equal sets are written with equal numbering: the
    // systems 4 and 1 are stored as 1 first, then 4.
    for (const SystemKey &system : disabledSystems) {
        ++n;
        settings.setValue(QStringLiteral("DisabledSystemID%1").arg(n), system.first);
        settings.setValue(QStringLiteral("DisabledSystemName%1").arg(n), QString::fromStdWString(system.second));
    }
    settings.endGroup();
}
