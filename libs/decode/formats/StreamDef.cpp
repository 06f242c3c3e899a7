#include "decode/formats/StreamDef.h"

#include "decode/formats/ConfigLinkProviderBase.h"
#include "util/NumberText.h"

#include <algorithm>
#include <vector>

namespace Tvl::Decode::Fmt {

namespace {

const QString countKey = QStringLiteral("StreamDef_Count");

QString streamPrefix(int number)
{
    return QStringLiteral("Stream") + QString::number(number) + QLatin1Char('_');
}

// n of a key "Stream<n>_Active" written in plain decimal, else 0.
int streamNumber(const QString &key)
{
    static const QString head = QStringLiteral("Stream");
    static const QString tail = QStringLiteral("_Active");
    if (!key.startsWith(head) || !key.endsWith(tail))
        return 0;
    const QStringRef digits = key.midRef(head.size(), key.size() - head.size() - tail.size());
    if (digits.isEmpty() || digits.at(0) == QLatin1Char('0'))
        return 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : 0;
}

} // namespace

bool StreamDef::operator==(const StreamDef &other) const
{
    return m_active == other.m_active && m_trigger == other.m_trigger && m_format == other.m_format
        && m_ids == other.m_ids;
}

bool StreamDef::operator!=(const StreamDef &other) const
{
    return !(*this == other);
}

QString StreamDef::formatName() const
{
    return m_format.description();
}

QString StreamDef::triggerText() const
{
    const uint64_t flags = m_trigger.flags;
    QStringList parts;
    if (flags & StreamTrigger::Timed)
        parts << QStringLiteral("On Time - ") + updateRateText() + QStringLiteral(" Hz");
    if (flags & StreamTrigger::OnItem)
        parts << QStringLiteral("On Update - Item[%1]").arg(m_trigger.dataItemIndex + 1);
    if (flags & StreamTrigger::LoggingStarted)
        parts << QStringLiteral("Start");
    if (flags & StreamTrigger::LoggingStopped)
        parts << QStringLiteral("Stop");
    if (flags & StreamTrigger::NewLogFile)
        parts << QStringLiteral("Split");
    if (flags & StreamTrigger::Fix)
        parts << QStringLiteral("Fix");
    return parts.join(QLatin1Char(','));
}

QString StreamDef::updateRateText() const
{
    const double interval = m_trigger.updateInterval;
    return Util::numberText(interval == 0.0 ? 0.0 : 1.0 / interval, 7);
}

bool StreamDef::isComplete() const
{
    return !m_format.Description.isEmpty() && !m_format.fields.isEmpty()
        && m_ids.size() == m_format.fields.size();
}

QString StreamDef::checkText(const ConfigLinkProviderBase *provider) const
{
    const QList<FieldDef> &fields = m_format.fields;
    if (m_format.Description.isEmpty() || fields.isEmpty())
        return QStringLiteral("Format Not Defined");
    if (m_ids.isEmpty())
        return QStringLiteral("Fields are not assigned");
    if (m_ids.size() != fields.size())
        return QStringLiteral("Not all fields are assigned");
    if (!provider)
        return QStringLiteral("All OK [unverified]");
    for (int i = 0; i < fields.size(); ++i) {
        const qint32 itemId = fields.at(i).FieldType;
        if (itemId == 101 || itemId == 508 || itemId == 509)
            continue;
        const QString number = QString::number(i + 1);
        const QList<ConfigLink> links = provider->linksFor(itemId);
        if (links.isEmpty())
            return QStringLiteral("Not all fields can be assigned (N/A), e.g. field %1.")
                .arg(number);
        const QString &id = m_ids.at(i);
        const bool linked = !id.isEmpty()
            && std::any_of(links.cbegin(), links.cend(),
                [&](const ConfigLink &link) { return link.key == id; });
        if (!linked)
            return QStringLiteral("Not all fields are assigned, e.g. field %1.").arg(number);
    }
    return QStringLiteral("All OK");
}

QVariantMap StreamDef::toSettingsMap(const QString &prefix) const
{
    QVariantMap map;
    map.insert(prefix + QStringLiteral("Active"), m_active);
    map.insert(writeTrigger(prefix));
    map.insert(m_format.toSettingsMap(prefix));
    map.insert(prefix + QStringLiteral("IDCount"), m_ids.size());
    for (int n = 0; n < m_ids.size(); ++n)
        map.insert(prefix + QStringLiteral("ID") + QString::number(n + 1), m_ids.at(n));
    return map;
}

bool StreamDef::fromSettingsMap(const QVariantMap &map, const QString &prefix)
{
    *this = StreamDef();
    const QString activeKey = prefix + QStringLiteral("Active");
    if (!map.contains(activeKey))
        return false;
    m_active = map.value(activeKey).toBool();
    readTrigger(map, prefix);
    m_format.fromSettingsMap(map, prefix);
    // Every id written has an entry of its own: a larger count is a damaged map, and
    // honouring it would only fill memory with empty ids.
    const int count = std::min(map.value(prefix + QStringLiteral("IDCount")).toInt(), map.size());
    for (int n = 1; n <= count; ++n)
        m_ids.append(map.value(prefix + QStringLiteral("ID") + QString::number(n)).toString());
    return true;
}

QVariantMap StreamDef::writeTrigger(const QString &prefix) const
{
    QVariantMap map;
    map.insert(prefix + QStringLiteral("Trigger_Flags"),
        QVariant::fromValue<qulonglong>(static_cast<qulonglong>(m_trigger.flags)));
    map.insert(prefix + QStringLiteral("Trigger_DataItemIndex"), m_trigger.dataItemIndex);
    map.insert(prefix + QStringLiteral("Trigger_UpdateInterval"), m_trigger.updateInterval);
    return map;
}

bool StreamDef::readTrigger(const QVariantMap &map, const QString &prefix)
{
    m_trigger = StreamTrigger();
    if (map.isEmpty())
        return false;
    const QString flagsKey = prefix + QStringLiteral("Trigger_Flags");
    const QString indexKey = prefix + QStringLiteral("Trigger_DataItemIndex");
    const QString intervalKey = prefix + QStringLiteral("Trigger_UpdateInterval");
    if (map.contains(flagsKey))
        m_trigger.flags = map.value(flagsKey).toULongLong();
    if (map.contains(indexKey))
        m_trigger.dataItemIndex = map.value(indexKey).toInt();
    if (map.contains(intervalKey))
        m_trigger.updateInterval = map.value(intervalKey).toDouble();
    return true;
}

QVariantMap writeStreamDefs(const StreamDefList &streams)
{
    QVariantMap map;
    map.insert(countKey, streams.size());
    for (int n = 0; n < streams.size(); ++n)
        map.insert(streams.at(n).toSettingsMap(streamPrefix(n + 1)));
    return map;
}

bool readStreamDefs(StreamDefList &streams, const QVariantMap &map)
{
    streams.clear();
    if (!map.contains(countKey))
        return false;
    const int count = map.value(countKey).toInt();
    // The numbers of the streams present, found from their activity keys, so that a damaged
    // count costs no more than the map's own size.
    std::vector<int> numbers;
    for (auto it = map.keyBegin(); it != map.keyEnd(); ++it) {
        const int number = streamNumber(*it);
        if (number >= 1 && number <= count)
            numbers.push_back(number);
    }
    std::sort(numbers.begin(), numbers.end());
    for (const int number : numbers) {
        StreamDef stream;
        if (stream.fromSettingsMap(map, streamPrefix(number)))
            streams.append(stream);
    }
    return !streams.isEmpty();
}

} // namespace Tvl::Decode::Fmt
