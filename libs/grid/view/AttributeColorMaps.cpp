/*
 * Keeps a fixed list of colour-map entries and picks one for a cell attribute. The mode decides
 * how: with one map per group the attribute selects its group's entry, in any other mode entry 0
 * serves all. Reads and writes by attribute go through the same index lookup, so they agree on the
 * entry. The whole set can be stored in and restored from settings under a caller's prefix.
 */
#include "grid/view/AttributeColorMaps.h"

#include "grid/tools/GridCellAttribute.h"

#include <QSettings>

#include <algorithm>

namespace Tvl::Grid {

namespace {

// Prefix "Grid", n = 2 and "MapName" give "Grid-ColorMap2-MapName". Reading and writing both build
// their keys here, so a change makes stored sets unreadable.
QString entryKey(const QString &prefix, int n, const char *name)
{
    return prefix + QStringLiteral("-ColorMap") + QString::number(n) + QLatin1Char('-')
        + QLatin1String(name);
}

// A missing key gives an invalid colour, not the default blue or red of a new entry.
QColor storedColor(const QSettings &settings, const QString &key)
{
    const QVariant v = settings.value(key);
    return v.isValid() ? v.value<QColor>() : QColor();
}

} // namespace

bool AttributeColorMap::operator==(const AttributeColorMap &other) const
{
    return underflowColor == other.underflowColor && overflowColor == other.overflowColor
        && mapName == other.mapName && inverted == other.inverted;
}

AttributeColorMaps::AttributeColorMaps()
{
    reset();
}

bool AttributeColorMaps::operator==(const AttributeColorMaps &other) const
{
    return m_mode == other.m_mode && m_entries == other.m_entries;
}

void AttributeColorMaps::reset()
{
    // Recreates all entries with their member defaults; the lookups rely on the list having
    // EntryCount entries.
    m_entries = QVector<AttributeColorMap>(EntryCount);
    m_mode = ModeOneMap;
}

void AttributeColorMaps::setAll(const AttributeColorMap &entry)
{
    // Fills every entry, not just the first, so a later switch to one map per group starts from
    // this choice.
    std::fill(m_entries.begin(), m_entries.end(), entry);
    m_mode = ModeOneMap;
}

void AttributeColorMaps::setAll(
    const QString &mapName, bool inverted, const QColor &underflow, const QColor &overflow)
{
    setAll(AttributeColorMap{underflow, overflow, mapName, inverted});
}

void AttributeColorMaps::setEntry(
    int index, const QString &mapName, bool inverted, const QColor &underflow, const QColor &overflow)
{
    if (index >= 0 && index < m_entries.size())
        m_entries[index] = AttributeColorMap{underflow, overflow, mapName, inverted};
    m_mode = ModePerGroup;
}

// The results, 0 to 4, are positions in m_entries and also fix the order in the settings, so
// renumbering would give stored maps to other groups.
int AttributeColorMaps::indexForAttribute(int32_t attribute) const
{
    if (m_mode != ModePerGroup)
        return 0;
    switch (attribute) {
    case AttributeDiffMean:
    case AttributeDiffShallowest:
    case AttributeDiffDeepest:
        return 1;
    case AttributeConfidence95:
    case AttributeCorrectedConfidence95:
        return 2;
    case AttributeHitCount:
    case AttributeRejectCount:
        return 3;
    case AttributeIntensity:
        return 4;
    default:
        return 0;
    }
}

const AttributeColorMap &AttributeColorMaps::forAttribute(int32_t attribute) const
{
    return m_entries.at(indexForAttribute(attribute));
}

void AttributeColorMaps::setForAttribute(int32_t attribute, const AttributeColorMap &entry)
{
    // In one-map mode this changes entry 0, whatever the attribute, and so the map of all
    // attributes.
    m_entries[indexForAttribute(attribute)] = entry;
}

// This and the next two setters change one property in every entry and leave the mode and the map
// names alone.
void AttributeColorMaps::setUnderflowColorAll(const QColor &color)
{
    for (AttributeColorMap &e : m_entries)
        e.underflowColor = color;
}

void AttributeColorMaps::setOverflowColorAll(const QColor &color)
{
    for (AttributeColorMap &e : m_entries)
        e.overflowColor = color;
}

void AttributeColorMaps::setInvertedAll(bool inverted)
{
    for (AttributeColorMap &e : m_entries)
        e.inverted = inverted;
}

bool AttributeColorMaps::readSettings(const QString &prefix, QSettings &settings)
{
    // Starting from the defaults covers both a missing set and a stored count below EntryCount,
    // whose remaining entries stay default.
    reset();
    const QString modeKey = prefix + QStringLiteral("-Mode");
    if (!settings.contains(modeKey))
        return false;
    m_mode = settings.value(modeKey).toInt();
    // The cap keeps the loop inside the list: a stored count of 7 reads 5 entries, and a missing
    // count reads none.
    const int count = std::min(settings.value(prefix + QStringLiteral("-Count"), 0).toInt(), EntryCount);
    for (int n = 1; n <= count; ++n) {
        AttributeColorMap &e = m_entries[n - 1];
        e.underflowColor = storedColor(settings, entryKey(prefix, n, "Underflow"));
        e.overflowColor = storedColor(settings, entryKey(prefix, n, "Overflow"));
        e.mapName = settings.value(entryKey(prefix, n, "MapName")).toString();
        e.inverted = settings.value(entryKey(prefix, n, "Inverted"), false).toBool();
    }
    return true;
}

void AttributeColorMaps::writeSettings(const QString &prefix, QSettings &settings) const
{
    // The mode key also marks the set as present; readSettings gives up without it.
    settings.setValue(prefix + QStringLiteral("-Mode"), m_mode);
    settings.setValue(prefix + QStringLiteral("-Count"), m_entries.size());
    // Keys count from 1 while the list counts from 0, as in readSettings.
    for (int i = 0; i < m_entries.size(); ++i) {
        const AttributeColorMap &e = m_entries[i];
        settings.setValue(entryKey(prefix, i + 1, "Underflow"), e.underflowColor);
        settings.setValue(entryKey(prefix, i + 1, "Overflow"), e.overflowColor);
        settings.setValue(entryKey(prefix, i + 1, "MapName"), e.mapName);
        settings.setValue(entryKey(prefix, i + 1, "Inverted"), e.inverted);
    }
}

} // namespace Tvl::Grid
