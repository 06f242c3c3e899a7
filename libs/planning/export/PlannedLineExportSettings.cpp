/*
 * Stores the export choices in a QSettings group and reads them back. save and load must use the
 * same key names and value types, and the format's own settings go into a nested group.
 */
#include "planning/export/PlannedLineExportSettings.h"

#include "util/VariantMapSettings.h"

#include <QSettings>

namespace Tvl::Planning {

namespace {

const QString specificGroup = QStringLiteral("SpecificSettings");

} // namespace

void PlannedLineExportSettings::save(QSettings &settings, const QString &group) const
{
    // Groups nest in QSettings, so each beginGroup needs its endGroup, or the caller's later keys
    // would land under this group.
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("UseRunInOut"), useRunInOut);
    settings.setValue(QStringLiteral("RunInOutLength"), runInOutLength);
    settings.setValue(QStringLiteral("LineTransitionShape"), lineTransitionShape);
    settings.setValue(QStringLiteral("LineTransitionParam1"), lineTransitionParam1);
    settings.setValue(QStringLiteral("FileFormat"), fileFormat);
    settings.setValue(QStringLiteral("FileName"), fileName);
    settings.setValue(QStringLiteral("LineSelection"), lineSelection);
    Util::writeVariantMapSettings(specificGroup, specificSettings, settings);
    settings.endGroup();
}

bool PlannedLineExportSettings::load(QSettings &settings, const QString &group)
{
    settings.beginGroup(group);
    // This key marks whether the group was ever saved. The test comes before the first assignment,
    // so the members keep their values when it is missing, and the group is closed on this way out
    // too.
    if (!settings.contains(QStringLiteral("UseRunInOut"))) {
        settings.endGroup();
        return false;
    }
    useRunInOut = settings.value(QStringLiteral("UseRunInOut")).toBool();
    runInOutLength = settings.value(QStringLiteral("RunInOutLength")).toDouble();
    lineTransitionShape = settings.value(QStringLiteral("LineTransitionShape")).toInt();
    lineTransitionParam1 = settings.value(QStringLiteral("LineTransitionParam1")).toDouble();
    fileFormat = settings.value(QStringLiteral("FileFormat")).toInt();
    fileName = settings.value(QStringLiteral("FileName")).toString();
    lineSelection = settings.value(QStringLiteral("LineSelection")).toInt();
    Util::readVariantMapSettings(specificGroup, specificSettings, settings);
    settings.endGroup();
    return true;
}

} // namespace Tvl::Planning
