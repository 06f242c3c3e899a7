#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <set>

class QSettings;

namespace Tvl::OrvixShared {

// One source's fill of one grid layer: a sounding system (positive id) or a dredge tool
// (minus the vehicle id), which of its fills, and the layer index (-1 fills nothing).
struct GridFillEntry
{
    QVariant IDValue;
    QVariant IDPos;
    qint32 FillProperty = 0;
    qint32 LayerIndex = -1;

    bool operator==(const GridFillEntry &other) const;
    bool operator!=(const GridFillEntry &other) const { return !(*this == other); }
};

// Which grid layer each sounding system and dredge tool fills (group "GridFillSetup").
class GridFillSetup
{
public:
    void clear() { m_entries.clear(); }
    bool operator==(const GridFillSetup &other) const { return m_entries == other.m_entries; }
    bool operator!=(const GridFillSetup &other) const { return !(*this == other); }

    // True when the group has "FillCount".
    bool load(QSettings &settings, const QString &group);
    void save(QSettings &settings, const QString &group) const;

    // Older stores list the systems that fill no layer.
    void fromDisabledSystems(const std::set<qint32> &systemIds);
    // Drops entries of sources no longer there, adds the missing defaults, then sorts.
    void synchronise(const QList<qint32> &systems, const QList<qint32> &tools, bool uncertainty);
    void sort();

    qint32 layerIndexOf(qint32 systemId, qint32 property) const;
    qint32 dredgeLayerIndexOf(qint32 toolId, qint32 property) const;
    const GridFillEntry *findEntry(qint32 id, qint32 property) const;
    const GridFillEntry *findDredgeEntry(qint32 toolId) const;

    const QList<GridFillEntry> &entries() const { return m_entries; }
    QList<GridFillEntry> &entries() { return m_entries; }

private:
    void append(qint32 id, qint32 property, qint32 layer);

    QList<GridFillEntry> m_entries;
};

} // namespace Tvl::OrvixShared
