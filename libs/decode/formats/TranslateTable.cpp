#include "decode/formats/TranslateTable.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Tvl::Decode::Fmt {

namespace {

struct BuiltIn
{
    const char *name;
    std::vector<std::pair<const char *, const char *>> entries;
    const char *decoderDefault;
    const char *encoderDefault;
};

const BuiltIn *builtIn(int32_t kind)
{
    static const BuiltIn sbg { "SBG Qinertia",
        { { "INSUFFICIENT_OBS", "0" }, { "Single point", "1" }, { "DGPS", "2" },
            { "RTK FLOAT", "5" }, { "RTK FIXED", "4" } },
        "0", "INSUFFICIENT_OBS" };
    static const BuiltIn nmea { "Nmea",
        { { "Not Valid", "0" }, { "Stand Alone GPS", "1" }, { "DGPS", "2" }, { "RTK FIX", "4" },
            { "RTK FLOAT", "5" } },
        "0", "Unknown" };
    static const BuiltIn posMv { "Applanix POS MV GPS Mode",
        { { "No Data From Reciever", "0" }, { "Hor. C/A", "1" }, { "3D C/A", "2" },
            { "Hor. DGPS", "3" }, { "3D DGPS", "4" }, { "Float RTK", "5" },
            { "Integer Wide Lane RTK", "6" }, { "Integer Narrow Lane RTK", "7" }, { "P-Code", "8" },
            { "HP Marinestar", "9" }, { "HPXP Marinestar", "10" }, { "HPG2 Marinestar", "11" },
            { "XP Marinestar", "12" }, { "VBS", "13" }, { "G2 Marinestar", "15" },
            { "G4 Marinestar", "17" }, { "G2+ Marinestar", "18" }, { "G4+ Marinestar", "19" } },
        "-1", "Invalid" };
    switch (kind) {
    case 1:
        return &sbg;
    case 2:
        return &nmea;
    case 3:
        return &posMv;
    default:
        return nullptr;
    }
}

QString lookUp(const TranslateTable::TextMap &map, const QString &fallback, const QVariant &value)
{
    const auto found = map.find(value.toString().toUpper());
    return found == map.end() ? fallback : found->second;
}

QString key(const QString &prefix, const char *word, const QString &suffix)
{
    return prefix + QLatin1String(word) + suffix;
}

QString entryKey(const QString &prefix, const char *word, int number, const QString &suffix)
{
    return prefix + QLatin1String(word) + QString::number(number) + suffix;
}

} // namespace

TranslateTable::TranslateTable(int32_t kind)
{
    loadPredefined(kind, true);
}

TranslateTable::TranslateTable(const QVariantMap &map)
{
    fromSettingsMap(map, QString(), QString());
}

bool TranslateTable::operator==(const TranslateTable &other) const
{
    return encoderMap == other.encoderMap && decoderMap == other.decoderMap
        && encoderDefault == other.encoderDefault && decoderDefault == other.decoderDefault
        && tableName == other.tableName;
}

bool TranslateTable::operator!=(const TranslateTable &other) const
{
    return !(*this == other);
}

void TranslateTable::clear()
{
    encoderMap.clear();
    decoderMap.clear();
    encoderDefault.clear();
    decoderDefault.clear();
    tableName.clear();
}

QString TranslateTable::name() const
{
    return tableName;
}

QString TranslateTable::encode(const QVariant &value) const
{
    return lookUp(encoderMap, encoderDefault, value);
}

QString TranslateTable::decode(const QVariant &value) const
{
    return lookUp(decoderMap, decoderDefault, value);
}

void TranslateTable::loadPredefined(int32_t kind, bool keepDirection)
{
    clear();
    const BuiltIn *table = builtIn(kind);
    if (!table)
        return;
    tableName = QString::fromLatin1(table->name);
    decoderDefault = QString::fromLatin1(table->decoderDefault);
    encoderDefault = QString::fromLatin1(table->encoderDefault);
    for (const auto &entry : table->entries)
        decoderMap[QString::fromLatin1(entry.first)] = QString::fromLatin1(entry.second);
    rebuildEncoder();
    if (!keepDirection) {
        std::swap(encoderMap, decoderMap);
        std::swap(encoderDefault, decoderDefault);
    }
}

void TranslateTable::toSettingsMap(
    QVariantMap &map, const QString &prefix, const QString &suffix) const
{
    map.insert(key(prefix, "TranslateTableName", suffix), tableName);
    map.insert(key(prefix, "TranslateTableEncoderDefault", suffix), encoderDefault);
    map.insert(key(prefix, "TranslateTableDecoderDefault", suffix), decoderDefault);
    map.insert(
        key(prefix, "TranslateTableNumberOfEntries", suffix), static_cast<int>(decoderMap.size()));
    int number = 1;
    for (const auto &entry : decoderMap) {
        map.insert(entryKey(prefix, "TranslateTableFrom", number, suffix), entry.first);
        map.insert(entryKey(prefix, "TranslateTableTo", number, suffix), entry.second);
        ++number;
    }
}

bool TranslateTable::fromSettingsMap(
    const QVariantMap &map, const QString &prefix, const QString &suffix)
{
    clear();
    const QString nameKey = key(prefix, "TranslateTableName", suffix);
    if (!map.contains(nameKey))
        return false;
    tableName = map.value(nameKey).toString();
    encoderDefault = map.value(key(prefix, "TranslateTableEncoderDefault", suffix)).toString();
    decoderDefault = map.value(key(prefix, "TranslateTableDecoderDefault", suffix)).toString();
    // A stored count beyond the map's size names entries that cannot be there.
    const int count = std::min(
        map.value(key(prefix, "TranslateTableNumberOfEntries", suffix)).toInt(), int(map.size()));
    for (int number = 1; number <= count; ++number) {
        const QString source
            = map.value(entryKey(prefix, "TranslateTableFrom", number, suffix)).toString();
        const QString target
            = map.value(entryKey(prefix, "TranslateTableTo", number, suffix)).toString();
        decoderMap[source] = target;
    }
    rebuildEncoder();
    return true;
}

QStringList TranslateTable::toStringList() const
{
    QVariantMap map;
    toSettingsMap(map, QString(), QString());
    QStringList lines;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        lines.append(it.key() + QLatin1Char('=') + it.value().toString());
    return lines;
}

bool TranslateTable::fromStringList(const QStringList &lines)
{
    QVariantMap map;
    for (const QString &line : lines) {
        const QStringList pieces = line.split(QLatin1Char('='), Qt::SkipEmptyParts);
        if (pieces.size() == 2)
            map.insert(pieces.at(0), pieces.at(1));
    }
    return fromSettingsMap(map, QString(), QString());
}

QPair<QStringList, QStringList> TranslateTable::entries() const
{
    QPair<QStringList, QStringList> result;
    for (const auto &entry : decoderMap) {
        result.first.append(entry.first);
        result.second.append(entry.second);
    }
    return result;
}

QStringList TranslateTable::entryLines() const
{
    QStringList lines;
    for (const auto &entry : decoderMap)
        lines.append(entry.first + QLatin1String(" = ") + entry.second);
    return lines;
}

void TranslateTable::rebuildEncoder()
{
    encoderMap.clear();
    for (const auto &entry : decoderMap)
        encoderMap[entry.second] = entry.first;
}

} // namespace Tvl::Decode::Fmt
