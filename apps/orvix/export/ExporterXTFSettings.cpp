/*
 * Moves the XTF export options to and from a QVariantMap, with the same key names in both
 * directions, so fromMap restores what toMap stored.
 */
#include "export/ExporterXTFSettings.h"

namespace GenericExport {

QVariantMap ExporterXTFSettings::toMap() const
{
    QVariantMap map;
    map.insert(QStringLiteral("PosSysID"), PosSysID);
    map.insert(QStringLiteral("GyroSystemID"), GyroSystemID);
    map.insert(QStringLiteral("MruSystemID"), MruSystemID);
    map.insert(QStringLiteral("ExportSbe"), ExportSbe);
    map.insert(QStringLiteral("ExportSbp"), ExportSbp);
    map.insert(QStringLiteral("SbeSystemID1"), SbeSystemID1);
    map.insert(QStringLiteral("SbeSystemID2"), SbeSystemID2);
    map.insert(QStringLiteral("SbeSystemID3"), SbeSystemID3);
    map.insert(QStringLiteral("ExportMbe"), ExportMbe);
    map.insert(QStringLiteral("MbeSystemID1"), MbeSystemID1);
    map.insert(QStringLiteral("MbeSystemID2"), MbeSystemID2);
    return map;
}

bool ExporterXTFSettings::fromMap(const QVariantMap &map)
{
    *this = ExporterXTFSettings();
    // This key decides whether the map is taken as XTF options at all. toMap writes it in every
    // case, even for id 0. Without it the other keys are ignored, the fields stay at the defaults
    // set above, and the result is false.
    if (!map.contains(QStringLiteral("PosSysID")))
        return false;
    // From here on a missing key isn't an error; it gives 0 or false.
    PosSysID = map.value(QStringLiteral("PosSysID"), 0).toInt();
    GyroSystemID = map.value(QStringLiteral("GyroSystemID"), 0).toInt();
    MruSystemID = map.value(QStringLiteral("MruSystemID"), 0).toInt();
    ExportSbe = map.value(QStringLiteral("ExportSbe"), false).toBool();
    ExportSbp = map.value(QStringLiteral("ExportSbp"), false).toBool();
    SbeSystemID1 = map.value(QStringLiteral("SbeSystemID1"), 0).toInt();
    SbeSystemID2 = map.value(QStringLiteral("SbeSystemID2"), 0).toInt();
    SbeSystemID3 = map.value(QStringLiteral("SbeSystemID3"), 0).toInt();
    ExportMbe = map.value(QStringLiteral("ExportMbe"), false).toBool();
    MbeSystemID1 = map.value(QStringLiteral("MbeSystemID1"), 0).toInt();
    MbeSystemID2 = map.value(QStringLiteral("MbeSystemID2"), 0).toInt();
    return true;
}

} // namespace GenericExport
