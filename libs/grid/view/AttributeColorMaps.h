#pragma once

#include <QColor>
#include <QString>
#include <QVector>

#include <cstdint>

class QSettings;

namespace Tvl::Grid {

// One colour-map choice: the map's name, its direction and the out-of-range colours.
struct AttributeColorMap
{
    bool operator==(const AttributeColorMap &other) const;
    bool operator!=(const AttributeColorMap &other) const { return !(*this == other); }

    QColor underflowColor = Qt::blue;
    QColor overflowColor = Qt::red;
    QString mapName = QStringLiteral("Default");
    bool inverted = false;
};

// The colour maps of the attribute groups: one for all (mode 1) or one per group (mode 2).
class AttributeColorMaps
{
public:
    static constexpr int EntryCount = 5;
    static constexpr int ModeOneMap = 1;
    static constexpr int ModePerGroup = 2;

    AttributeColorMaps();

    bool operator==(const AttributeColorMaps &other) const;
    bool operator!=(const AttributeColorMaps &other) const { return !(*this == other); }

    void reset();
    void setAll(const AttributeColorMap &entry);
    void setAll(const QString &mapName, bool inverted, const QColor &underflow, const QColor &overflow);
    // Replaces one group's entry and switches to one map per group.
    void setEntry(int index, const QString &mapName, bool inverted, const QColor &underflow,
        const QColor &overflow);
    void setMode(int mode) { m_mode = mode; }
    int mode() const { return m_mode; }
    const AttributeColorMap &entryAt(int index) const { return m_entries.at(index); }
    int count() const { return m_entries.size(); }

    // The group of the attribute with one map per group, else 0.
    int indexForAttribute(int32_t attribute) const;
    const AttributeColorMap &forAttribute(int32_t attribute) const;
    void setForAttribute(int32_t attribute, const AttributeColorMap &entry);

    void setUnderflowColorAll(const QColor &color);
    void setOverflowColorAll(const QColor &color);
    void setInvertedAll(bool inverted);

    // False, leaving the defaults, when the store holds no set under the prefix.
    bool readSettings(const QString &prefix, QSettings &settings);
    void writeSettings(const QString &prefix, QSettings &settings) const;

private:
    QVector<AttributeColorMap> m_entries;
    int m_mode = ModeOneMap;
};

} // namespace Tvl::Grid
