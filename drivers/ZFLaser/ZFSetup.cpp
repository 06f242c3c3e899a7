/*
 * Compares the Z+F offline set-up and converts it to and from a settings map. toMap() and
 * fromMap() share the same four keys, so a new field has to go into both and into operator==().
 */
#include "ZFSetup.h"

ZFSetup::~ZFSetup() = default;

bool ZFSetup::operator==(const ZFSetup &other) const
{
    return scannerAddress == other.scannerAddress && usePps == other.usePps
        && useScannerFiltering == other.useScannerFiltering
        && lowLatencyProcessing == other.lowLatencyProcessing;
}

QVariantMap ZFSetup::toMap() const
{
    return { { QStringLiteral("UsePPS"), usePps }, { QStringLiteral("IP"), scannerAddress },
        { QStringLiteral("UseScannerFiltering"), useScannerFiltering },
        { QStringLiteral("LowLatencyProcessing"), lowLatencyProcessing } };
}

bool ZFSetup::fromMap(const QVariantMap &map)
{
    // toMap() writes this key every time, so its absence means no set-up was stored.
    if (!map.contains(QStringLiteral("UsePPS")))
        return false;
    *this = ZFSetup();
    usePps = map.value(QStringLiteral("UsePPS")).toBool();
    scannerAddress = map.value(QStringLiteral("IP")).toString();
    useScannerFiltering = map.value(QStringLiteral("UseScannerFiltering")).toBool();
    lowLatencyProcessing = map.value(QStringLiteral("LowLatencyProcessing")).toBool();
    return true;
}
