/*
 * Compares scan settings and carries them to and from a variant map; toMap and fromMap have to use
 * the same keys.
 */
#include "ZFControlSettings.h"

ZFControlSettings::~ZFControlSettings() = default;

bool ZFControlSettings::operator==(const ZFControlSettings &other) const
{
    return scanCommand == other.scanCommand && extraCommandArguments == other.extraCommandArguments
        && power == other.power;
}

QVariantMap ZFControlSettings::toMap() const
{
    return { { QStringLiteral("Power"), power }, { QStringLiteral("ScanCommand"), scanCommand },
        { QStringLiteral("ExtraCommandArguments"), extraCommandArguments } };
}

bool ZFControlSettings::fromMap(const QVariantMap &map)
{
    // The check comes before the reset, so a map without this key leaves the old values. With it,
    // absent command strings become empty.
    if (!map.contains(QStringLiteral("Power")))
        return false;
    *this = ZFControlSettings();
    power = map.value(QStringLiteral("Power")).toInt();
    scanCommand = map.value(QStringLiteral("ScanCommand")).toString();
    extraCommandArguments = map.value(QStringLiteral("ExtraCommandArguments")).toString();
    return true;
}
