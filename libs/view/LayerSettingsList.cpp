/*
 * Holds the layer settings of a view in order, gives IDs to entries that arrive without one, and
 * stores the list in three forms. All three forms build on each entry's own variant map. The
 * settings group and the flat map number the layers from 1 and store a count, which their readers
 * rely on, while XML writes one element per layer and needs no count. Each reader empties the list
 * before it checks its input, so a failed read leaves it empty.
 */
#include "view/LayerSettingsList.h"

#include "util/VariantMapSettings.h"
#include "util/VariantMapXml.h"

#include <QSettings>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace Tvl::View {

namespace {
const QString kLayerCount = QStringLiteral("LayerCount");
const QString kLayer = QStringLiteral("Layer");
// Only room set aside up front; a longer list still grows.
constexpr int kReserved = 20;
} // namespace

LayerSettingsList::LayerSettingsList()
{
    m_entries.reserve(kReserved);
}

// Order counts: the same entries in another order make the lists unequal.
bool LayerSettingsList::operator==(const LayerSettingsList &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (int i = 0; i < m_entries.size(); ++i) {
        if (!m_entries[i].sameAs(other.m_entries[i]))
            return false;
    }
    return true;
}

// With IDs 3 and 7 in the list the new one is 8; gaps are not filled. An ID other than 0 is taken
// over as it is, even when another entry has it too.
LayerSettings LayerSettingsList::withId(const LayerSettings &settings) const
{
    LayerSettings copy(settings);
    if (copy.ID == 0)
        copy.ID = maxId() + 1;
    return copy;
}

void LayerSettingsList::append(const LayerSettings &settings)
{
    m_entries.append(withId(settings));
}

bool LayerSettingsList::insert(const LayerSettings &settings, int index)
{
    // No index is valid in an empty list, so the first entry has to come in through append.
    if (index < 0 || index >= m_entries.size())
        return false;
    m_entries.insert(index, withId(settings));
    return true;
}

bool LayerSettingsList::remove(const LayerSettings *element)
{
    const int index = indexOf(element);
    if (index < 0)
        return false;
    // Later entries move up, so pointers to entries taken before this call must not be used again.
    m_entries.removeAt(index);
    return true;
}

bool LayerSettingsList::retainTypes(const QList<int> &types)
{
    const int before = m_entries.size();
    // The kept entries stay in their order. An empty list of types removes every entry.
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                        [&types](const LayerSettings &s) { return !types.contains(s.Type); }),
        m_entries.end());
    return m_entries.size() != before;
}

int LayerSettingsList::indexOf(const LayerSettings *element) const
{
    // Compared by address: a copy of an entry is not an element.
    for (int i = 0; i < m_entries.size(); ++i) {
        // The const method matters here: operator[] on a non-const QVector can detach shared data,
        // which would change the very addresses being compared.
        if (&m_entries[i] == element)
            return i;
    }
    return -1;
}

int LayerSettingsList::visibleCount() const
{
    return static_cast<int>(std::count_if(
        m_entries.cbegin(), m_entries.cend(), [](const LayerSettings &s) { return s.Visible; }));
}

// If the only entry of a type has ID 5, asking for ID 9 still finds it. With two or more of the
// type, the ID has to match as well, otherwise the result is -1.
int LayerSettingsList::find(int id, int type) const
{
    const auto sameType = [type](const LayerSettings &s) { return s.Type == type; };
    if (std::count_if(m_entries.cbegin(), m_entries.cend(), sameType) == 1)
        return indexOfType(type);
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Type == type && m_entries[i].ID == id)
            return i;
    }
    return -1;
}

int LayerSettingsList::indexOfType(int type) const
{
    for (int i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].Type == type)
            return i;
    }
    return -1;
}

// An index out of range leaves the list as it is.
void LayerSettingsList::swap(int a, int b)
{
    const int n = m_entries.size();
    if (a < 0 || b < 0 || a >= n || b >= n)
        return;
    std::swap(m_entries[a], m_entries[b]);
}

bool LayerSettingsList::isTypeVisible(int type) const
{
    return std::any_of(m_entries.cbegin(), m_entries.cend(),
        [type](const LayerSettings &s) { return s.Type == type && s.Visible; });
}

// Only a real change counts, so repeating the call with the same arguments returns false.
bool LayerSettingsList::setTypeVisible(int type, bool visible)
{
    bool changed = false;
    for (LayerSettings &s : m_entries) {
        if (s.Type == type && s.Visible != visible) {
            s.Visible = visible;
            changed = true;
        }
    }
    return changed;
}

void LayerSettingsList::reverse()
{
    std::reverse(m_entries.begin(), m_entries.end());
}

int LayerSettingsList::maxId() const
{
    // Starting at 0 makes 1 the first ID given out in an empty list, and negative IDs do not lower
    // it.
    int largest = 0;
    for (const LayerSettings &s : m_entries)
        largest = std::max(largest, s.ID);
    return largest;
}

void LayerSettingsList::writeSettings(QSettings &settings, const QString &group) const
{
    settings.beginGroup(group);
    // An empty key removes everything in the current group. Without this, a list that shrank from
    // 5 layers to 3 would leave the keys of Layer4 and Layer5 behind.
    settings.remove(QString());
    settings.setValue(kLayerCount, m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        Util::writeVariantMapSettings(
            kLayer + QString::number(i + 1), m_entries[i].toVariantMap(), settings);
    }
    settings.endGroup();
}

// Reading keeps the stored IDs, 0 included: a list reads back as it was written.
bool LayerSettingsList::readSettings(QSettings &settings, const QString &group)
{
    m_entries.clear();
    settings.beginGroup(group);
    const int layerCount = settings.value(kLayerCount, 0).toInt();
    for (int i = 1; i <= layerCount; ++i) {
        QVariantMap map;
        Util::readVariantMapSettings(kLayer + QString::number(i), map, settings);
        LayerSettings entry;
        entry.fromVariantMap(map);
        m_entries.append(entry);
    }
    settings.endGroup();
    // A stored empty list and a group that was never written both give false.
    return layerCount > 0;
}

void LayerSettingsList::toVariantMap(QVariantMap &map) const
{
    map.clear();
    map.insert(kLayerCount, m_entries.size());
    for (int i = 0; i < m_entries.size(); ++i) {
        // The second entry's flag gets the key "Layer2-Visible", which fromVariantMap takes apart
        // at the dash.
        const QString prefix = kLayer + QString::number(i + 1) + QLatin1Char('-');
        const QVariantMap entry = m_entries[i].toVariantMap();
        for (auto it = entry.cbegin(); it != entry.cend(); ++it)
            map.insert(prefix + it.key(), it.value());
    }
}

bool LayerSettingsList::fromVariantMap(const QVariantMap &map)
{
    m_entries.clear();
    const int layerCount = map.value(kLayerCount).toInt();
    if (layerCount <= 0)
        return false;
    // Map keys are sorted as text, with "Layer10-ID" before "Layer2-ID". Values are therefore
    // gathered under their layer number first and appended in numeric order afterwards.
    QVector<QVariantMap> collected(layerCount);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString &key = it.key();
        // The first dash ends the number, so a property name may contain dashes itself:
        // "Layer3-a-b" is property "a-b" of layer 3. The count's key has no dash and is skipped.
        const int dash = key.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        bool ok = false;
        const int number = key.mid(kLayer.size(), dash - kLayer.size()).toInt(&ok);
        if (!ok || number < 1 || number > layerCount)
            continue;
        collected[number - 1].insert(key.mid(dash + 1), it.value());
    }
    // A number without any keys still makes an entry, with fields of 0 and false, so the list is
    // as long as the stored count.
    for (const QVariantMap &entryMap : collected) {
        LayerSettings entry;
        entry.fromVariantMap(entryMap);
        m_entries.append(entry);
    }
    return true;
}

void LayerSettingsList::writeXml(QXmlStreamWriter &writer, const QString &elementName) const
{
    writer.writeStartElement(elementName);
    for (const LayerSettings &entry : m_entries)
        Util::writeVariantMapXml(kLayer, entry.toVariantMap(), writer);
    writer.writeEndElement();
}

// The reader has to stand on the opening element already. An element without layers gives true,
// unlike in the other two readers, where a count of 0 gives false.
bool LayerSettingsList::readXml(QXmlStreamReader &reader, const QString &elementName)
{
    m_entries.clear();
    if (!reader.isStartElement() || reader.name() != elementName)
        return false;
    while (!reader.atEnd() && !reader.hasError()) {
        reader.readNext();
        // Stopping on the closing element leaves the reader there, so the caller can go on with
        // what follows.
        if (reader.isEndElement() && reader.name() == elementName)
            break;
        if (reader.isStartElement() && reader.name() == kLayer) {
            QVariantMap map;
            Util::readVariantMapXml(kLayer, map, reader);
            LayerSettings entry;
            entry.fromVariantMap(map);
            m_entries.append(entry);
        }
    }
    return true;
}

} // namespace Tvl::View
