/*
 * Keeps a raw item's measurements as a list of value records and does the work on them that needs
 * no knowledge of the kind: streaming, lookup by id or type, routing to a system and its
 * observations, and a text listing. Derived kinds supply the kind number and the clearing that
 * this code calls. Records laid down in a fixed order by appendRecords can be read by position
 * with valueAt and filledAt.
 */
#include "data/raw/RawData.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ObservationTypes.h"
#include "data/RawDataRouting.h"
#include "data/raw/TimeText.h"

#include <QDataStream>

#include <cstdlib>

namespace Tvl::Data {

namespace {

constexpr qint32 streamVersion = 1;

} // namespace

RawData::~RawData() = default;

bool RawData::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << m_source.first << m_source.second << m_useTimeTag;
    writeTime(stream, m_decodedTime);
    writeTime(stream, m_timeTag);
    stream << qint32(m_values.size());
    for (const ItemValue &value : m_values)
        value.writeTo(stream);
    return stream.status() == QDataStream::Ok;
}

bool RawData::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;

    // The header goes into locals first, so a stream that breaks off here leaves the item as
    // clear() made it.
    Source source;
    bool useTimeTag = false;
    Util::TimeStamp decodedTime;
    Util::TimeStamp timeTag;
    qint32 count = 0;
    stream >> source.first >> source.second >> useTimeTag;
    readTime(stream, decodedTime);
    readTime(stream, timeTag);
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    // The count is checked, at one byte or more per record, before resizeValues allocates for it.
    if (!countFitsInStream(stream, count, 1)) {
        markCorrupt(stream);
        return false;
    }

    m_source = source;
    m_useTimeTag = useTimeTag;
    m_decodedTime = decodedTime;
    m_timeTag = timeTag;
    resizeValues(count);
    // A failure from here on returns false with the header taken over and the records possibly
    // half filled.
    for (ItemValue &value : m_values)
        value.readFrom(stream);
    return stream.status() == QDataStream::Ok;
}

bool RawData::getItemIds(std::vector<ItemId> &ids) const
{
    for (const ItemValue &value : m_values) {
        ItemId id;
        id.fromKeyText(QString::fromUtf8(value.subKey));
        // Set after the key text is parsed, so the record's own type stands whatever the text
        // yields.
        id.itemType = value.itemType;
        ids.push_back(id);
    }
    return true;
}

bool RawData::getItemValue(const ItemId &id, ItemValue &value) const
{
    const QByteArray key = id.key();
    for (const ItemValue &record : m_values) {
        // Type and key must both match, which tells apart records of one type; the first match
        // wins.
        if (record.itemType == id.itemType && record.subKey == key) {
            value = record;
            return true;
        }
    }
    return false;
}

qint32 RawData::assignSystem(const RawDataRouting &routing)
{
    // The old source is needed for this lookup, so it must run before m_source is overwritten
    // below.
    const qint32 system = routing.resolveSystem(m_source.first, getKind(), m_source.second);
    if (system == 0)
        return 0;
    const qint32 systemId = std::abs(system);
    m_source = { systemId, 0 };

    bool anyObservation = false;
    for (ItemValue &value : m_values) {
        const qint32 observation
            = routing.observationId(systemId, value.observationNumber(), value.itemType);
        value.setObservation(observation);
        anyObservation = anyObservation || observation != 0;
    }
    // A negative system still gets its observations filled in: -7 stores system 7 and returns -1,
    // while 7 returns 1, or -2 when each record's observation is 0.
    if (system < 0)
        return -1;
    return anyObservation ? 1 : -2;
}

void RawData::setTimeTag(const Util::TimeStamp &time)
{
    m_timeTag = time;
}

QStringList RawData::toStringList() const
{
    QStringList lines;
    lines << QStringLiteral("Type:%1 System ID:%2, Obs ID:%3")
                 .arg(getKind())
                 .arg(m_source.first)
                 .arg(m_source.second);
    lines << QStringLiteral("Decoded Time:") + timeStampText(m_decodedTime, 3)
            + (m_useTimeTag ? QStringLiteral(" (Not Used)") : QStringLiteral(" (Used)"));
    lines << QStringLiteral("Number of Items:%1").arg(m_values.size());
    int number = 1;
    for (const ItemValue &value : m_values) {
        const QString text
            = value.value.isValid() ? value.valueText(3) : QStringLiteral("<Not Filled>");
        lines << QStringLiteral("%1: Type:%2 ID:%3 Value:%4")
                     .arg(number++)
                     .arg(SurveyConfig::obsTypeToString(value.itemType),
                         QString::fromUtf8(value.subKey), text);
    }
    return lines;
}

ItemValue *RawData::findValue(qint32 itemType)
{
    for (ItemValue &value : m_values) {
        if (value.itemType == itemType)
            return &value;
    }
    return nullptr;
}

const ItemValue *RawData::findValue(qint32 itemType) const
{
    // Casting const away is harmless because the other overload only searches and changes nothing.
    return const_cast<RawData *>(this)->findValue(itemType);
}

void RawData::appendRecords(const RecordDef *defs, int count, const QVariant &initialValue)
{
    if (int(m_values.size()) >= count)
        return;
    m_values.reserve(std::size_t(count));
    while (int(m_values.size()) < count) {
        // The current size picks the definition, so with 2 records held and a count of 5, defs[2]
        // to defs[4] are appended. The array must hold at least count entries.
        const RecordDef &def = defs[m_values.size()];
        ItemValue &record = m_values.emplace_back();
        record.itemType = def.itemType;
        record.unitCode = def.unitCode;
        record.setObservation(0);
        record.value = initialValue;
    }
}

double RawData::valueAt(int position) const
{
    // An unfilled record also gives 0 here; filledAt tells it from a real zero.
    return position >= 0 && position < int(m_values.size())
        ? m_values[std::size_t(position)].value.toDouble()
        : 0.0;
}

bool RawData::filledAt(int position) const
{
    return position >= 0 && position < int(m_values.size())
        && m_values[std::size_t(position)].value.isValid();
}

void RawData::resizeValues(int count)
{
    // A negative count empties the list; cast directly it would become a huge size.
    m_values.resize(count < 0 ? 0 : std::size_t(count));
}

std::vector<ItemValue> &RawData::values()
{
    return m_values;
}

const std::vector<ItemValue> &RawData::values() const
{
    return m_values;
}

} // namespace Tvl::Data
