/*
 * Loads and saves the settings of a profile export in one group of a QSettings store. The load and
 * save methods mirror each other key by key, so a field added to one has to be added to the other
 * under the same key. The key SelectionMethod doubles as the sign that something was stored. The
 * list of ids is kept as a count plus numbered keys.
 */
#include "export/ProfileExportOptions.h"
#include "util/IniSettings.h"

#include <QSettings>

ProfileExportOptions::~ProfileExportOptions() = default;

bool ProfileExportOptions::load(QSettings &settings)
{
    *this = ProfileExportOptions();
    // The full path is used because no group is open yet. A save always writes this key, so its
    // absence means there is nothing to read.
    if (!settings.contains(QStringLiteral("ProfileExportOptions/SelectionMethod")))
        return false;
    // A key missing from the store falls back to the default in this object; a present value that
    // cannot be converted to a number becomes 0 instead.
    const ProfileExportOptions d;
    settings.beginGroup(QStringLiteral("ProfileExportOptions"));
    selectionMethod = settings.value(QStringLiteral("SelectionMethod"), d.selectionMethod).toInt();
    // childKeys() lists the keys of the open group only, so this has to stay between beginGroup
    // and endGroup.
    for (const int n :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("SelectionCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("SelectionID")))
        selectionIds.append(settings.value(QStringLiteral("SelectionID%1").arg(n), 0).toInt());
    interval = settings.value(QStringLiteral("Interval"), d.interval).toDouble();
    maxSearchRange = settings.value(QStringLiteral("MaxSearchRange"), d.maxSearchRange).toDouble();
    format = settings.value(QStringLiteral("Format"), d.format).toString();
    useSuffix = settings.value(QStringLiteral("UseSuffix"), d.useSuffix).toBool();
    suffix = settings.value(QStringLiteral("Suffix"), d.suffix).toString();
    emptyCellHandling = settings.value(QStringLiteral("EmptyCellHandling"), d.emptyCellHandling).toInt();
    emptyZValue = settings.value(QStringLiteral("EmptyZValue"), d.emptyZValue).toDouble();
    ignoreEmptyCellsAtEnds =
        settings.value(QStringLiteral("IgnoreEmptyCellsAtEnds"), d.ignoreEmptyCellsAtEnds).toBool();
    exportHeader = settings.value(QStringLiteral("ExportHeader"), d.exportHeader).toBool();
    gridCellAttribute = settings.value(QStringLiteral("GridCellAttribute"), d.gridCellAttribute).toInt();
    outputFolder = settings.value(QStringLiteral("OutputFolder"), d.outputFolder).toString();
    settings.endGroup();
    return true;
}

void ProfileExportOptions::save(QSettings &settings) const
{
    settings.beginGroup(QStringLiteral("ProfileExportOptions"));
    settings.setValue(QStringLiteral("SelectionMethod"), selectionMethod);
    settings.setValue(QStringLiteral("SelectionCount"), selectionIds.size());
    // Keys are numbered from 1: the ids 12 and 30 give SelectionCount 2, SelectionID1 12 and
    // SelectionID2 30.
    for (int n = 0; n < selectionIds.size(); ++n)
        settings.setValue(QStringLiteral("SelectionID%1").arg(n + 1), selectionIds[n]);
    settings.setValue(QStringLiteral("Interval"), interval);
    settings.setValue(QStringLiteral("MaxSearchRange"), maxSearchRange);
    settings.setValue(QStringLiteral("Format"), format);
    settings.setValue(QStringLiteral("UseSuffix"), useSuffix);
    settings.setValue(QStringLiteral("Suffix"), suffix);
    settings.setValue(QStringLiteral("EmptyCellHandling"), emptyCellHandling);
    settings.setValue(QStringLiteral("EmptyZValue"), emptyZValue);
    settings.setValue(QStringLiteral("IgnoreEmptyCellsAtEnds"), ignoreEmptyCellsAtEnds);
    settings.setValue(QStringLiteral("ExportHeader"), exportHeader);
    settings.setValue(QStringLiteral("GridCellAttribute"), gridCellAttribute);
    settings.setValue(QStringLiteral("OutputFolder"), outputFolder);
    settings.endGroup();
}
