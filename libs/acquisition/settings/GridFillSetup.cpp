#include "acquisition/settings/GridFillSetup.h"
#include "util/IniSettings.h"

#include <QSettings>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 dredgeProperty = 1;

QString entryKey(int index, const char *member)
{
    return QStringLiteral("FillLayer") + QString::number(index) + QLatin1String(member);
}

bool isUncertaintyProperty(qint32 property)
{
    return property == 4 || property == 5;
}

} // namespace

bool GridFillEntry::operator==(const GridFillEntry &other) const
{
    return IDValue == other.IDValue && IDPos == other.IDPos && FillProperty == other.FillProperty
        && LayerIndex == other.LayerIndex;
}

bool GridFillSetup::load(QSettings &settings, const QString &group)
{
    m_entries.clear();
    settings.beginGroup(group);
    const bool found = settings.contains(QStringLiteral("FillCount"));
    for (const int i :
        Tvl::Util::countedNumbers(settings.value(QStringLiteral("FillCount"), 0).toInt(),
            settings.childKeys(), QStringLiteral("FillLayer"), QStringLiteral("IDValue"), 0)) {
        GridFillEntry entry;
        entry.IDValue = settings.value(entryKey(i, "IDValue"));
        entry.IDPos = settings.value(entryKey(i, "IDPos"));
        entry.FillProperty = settings.value(entryKey(i, "FillProperty"), 0).toInt();
        entry.LayerIndex = settings.value(entryKey(i, "LayerIndex"), 0).toInt();
        m_entries.append(entry);
    }
    settings.endGroup();
    return found;
}

void GridFillSetup::save(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    settings.setValue(QStringLiteral("FillCount"), m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        const GridFillEntry &entry = m_entries.at(i);
        settings.setValue(entryKey(i, "IDValue"), entry.IDValue);
        settings.setValue(entryKey(i, "IDPos"), entry.IDPos);
        settings.setValue(entryKey(i, "FillProperty"), entry.FillProperty);
        settings.setValue(entryKey(i, "LayerIndex"), entry.LayerIndex);
    }
    settings.endGroup();
}

void GridFillSetup::append(qint32 id, qint32 property, qint32 layer)
{
    m_entries.append({ id, id, property, layer });
}

void GridFillSetup::fromDisabledSystems(const std::set<qint32> &systemIds)
{
    m_entries.clear();
    for (const qint32 id : systemIds)
        append(id, 0, -1);
}

void GridFillSetup::synchronise(
    const QList<qint32> &systems, const QList<qint32> &tools, bool uncertainty)
{
    const auto kept = [&](const GridFillEntry &entry) {
        const qint32 id = entry.IDValue.toInt();
        const bool present = systems.contains(id) || tools.contains(-id);
        return present && (uncertainty || !isUncertaintyProperty(entry.FillProperty));
    };
    QList<GridFillEntry> remaining;
    for (const GridFillEntry &entry : std::as_const(m_entries))
        if (kept(entry))
            remaining.append(entry);
    m_entries = remaining;

    QList<std::pair<qint32, qint32>> defaults = { { 0, 0 }, { 2, 1 } };
    if (uncertainty)
        defaults += { { 4, -1 }, { 5, -1 } };
    for (const qint32 system : systems)
        for (const auto &[property, layer] : defaults)
            if (!findEntry(system, property))
                append(system, property, layer);
    for (const qint32 tool : tools)
        if (!findDredgeEntry(tool))
            append(-tool, dredgeProperty, 0);
    sort();
}

void GridFillSetup::sort()
{
    std::sort(
        m_entries.begin(), m_entries.end(), [](const GridFillEntry &a, const GridFillEntry &b) {
            return std::make_pair(std::abs(a.IDValue.toInt()), a.FillProperty)
                < std::make_pair(std::abs(b.IDValue.toInt()), b.FillProperty);
        });
}

const GridFillEntry *GridFillSetup::findEntry(qint32 id, qint32 property) const
{
    for (const GridFillEntry &entry : m_entries)
        if (entry.IDValue.toInt() == id && entry.FillProperty == property)
            return &entry;
    return nullptr;
}

const GridFillEntry *GridFillSetup::findDredgeEntry(qint32 toolId) const
{
    for (const GridFillEntry &entry : m_entries)
        if (entry.IDValue.toInt() == -toolId)
            return &entry;
    return nullptr;
}

qint32 GridFillSetup::layerIndexOf(qint32 systemId, qint32 property) const
{
    const GridFillEntry *entry = findEntry(systemId, property);
    return entry ? entry->LayerIndex : -1;
}

qint32 GridFillSetup::dredgeLayerIndexOf(qint32 toolId, qint32 property) const
{
    return layerIndexOf(-toolId, property);
}

} // namespace Tvl::OrvixShared
