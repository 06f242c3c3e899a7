/*
 * Moves the three system ids to and from a QVariantMap under the same keys, so fromMap restores
 * what toMap stored.
 */
#include "export/ExporterS7KSettings.h"

namespace GenericExport {

QVariantMap ExporterS7KSettings::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("PosSysID"), PosSysID);
    map.insert(QStringLiteral("GyroSystemID"), GyroSystemID);
    map.insert(QStringLiteral("MruSystemID"), MruSystemID);
    return map;
}

// A key that is missing or doesn't convert to a number gives 0.
void ExporterS7KSettings::fromMap(const QVariantMap &map)
{
    PosSysID = map.value(QStringLiteral("PosSysID"), 0).toInt();
    GyroSystemID = map.value(QStringLiteral("GyroSystemID"), 0).toInt();
    MruSystemID = map.value(QStringLiteral("MruSystemID"), 0).toInt();
}

} // namespace GenericExport
