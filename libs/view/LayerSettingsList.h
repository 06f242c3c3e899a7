#pragma once

#include "view/LayerSettings.h"

#include <QList>
#include <QString>
#include <QVariantMap>
#include <QVector>

class QSettings;
class QXmlStreamReader;
class QXmlStreamWriter;

namespace Tvl::View {

// The settings of a view's layers in drawing order (first entry drawn first),
// with its three stored forms: a settings group, a flat variant map and XML.
class LayerSettingsList
{
public:
    LayerSettingsList();

    bool operator==(const LayerSettingsList &other) const;
    bool operator!=(const LayerSettingsList &other) const { return !(*this == other); }

    int count() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    const LayerSettings &at(int index) const { return m_entries.at(index); }
    LayerSettings &operator[](int index) { return m_entries[index]; }
    const LayerSettings &operator[](int index) const { return m_entries[index]; }
    void clear() { m_entries.clear(); }

    // An entry with ID 0 is given the next free ID.
    void append(const LayerSettings &settings);
    // Inserts before index; false (and no append) unless 0 <= index < count.
    bool insert(const LayerSettings &settings, int index);
    // The element must be one of this list's own entries.
    bool remove(const LayerSettings *element);
    // Keeps the entries whose Type is listed; true when the count changed.
    bool retainTypes(const QList<int> &types);
    int indexOf(const LayerSettings *element) const;
    int visibleCount() const;
    // When exactly one entry has the Type, its ID is not compared.
    int find(int id, int type) const;
    int indexOfType(int type) const;
    void swap(int a, int b);
    bool isTypeVisible(int type) const;
    bool containsType(int type) const { return indexOfType(type) >= 0; }
    bool setTypeVisible(int type, bool visible);
    void reverse();
    int maxId() const;

    void writeSettings(QSettings &settings, const QString &group) const;
    bool readSettings(QSettings &settings, const QString &group);
    void toVariantMap(QVariantMap &map) const;
    bool fromVariantMap(const QVariantMap &map);
    void writeXml(QXmlStreamWriter &writer, const QString &elementName) const;
    bool readXml(QXmlStreamReader &reader, const QString &elementName);

private:
    LayerSettings withId(const LayerSettings &settings) const;

    QVector<LayerSettings> m_entries;
};

} // namespace Tvl::View
