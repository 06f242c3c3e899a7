#include "acquisition/items/AlertStatus.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"

#include <QDataStream>

namespace Tvl::OrvixShared {

namespace {

constexpr qint32 streamVersion = 1;
// Three int32, four texts of at least their length field, three doubles.
constexpr qint64 minEntryBytes = 3 * 4 + 4 * 4 + 3 * 8;

Data::ItemId alertItemId(qint32 index, qint32 itemType)
{
    Data::ItemId id;
    id.firstId = index;
    id.dataKind = AlertStatus::Kind;
    id.itemType = itemType;
    return id;
}

} // namespace

AlertStatus::~AlertStatus() = default;

void AlertStatus::markAllNoData()
{
    for (AlertStatusEntry &entry : entries)
        entry.state = AlertStatusEntry::StateNoData;
}

const AlertStatusEntry *AlertStatus::firstActive() const
{
    for (const AlertStatusEntry &entry : entries) {
        if (entry.isActive())
            return &entry;
    }
    return nullptr;
}

qint32 AlertStatus::getKind() const
{
    return Kind;
}

double AlertStatus::getTime() const
{
    return time;
}

bool AlertStatus::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << online << time << qint32(entries.size());
    for (const AlertStatusEntry &entry : entries) {
        stream << entry.type << entry.id << entry.state << entry.valueText << entry.name
               << entry.unit << entry.time << entry.lastDataTime << entry.value << entry.detail;
    }
    return stream.status() == QDataStream::Ok;
}

bool AlertStatus::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion)
        return false;
    qint32 count = 0;
    stream >> online >> time >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!Data::countFitsInStream(stream, count, minEntryBytes)) {
        clear();
        Data::markCorrupt(stream);
        return false;
    }
    entries.reserve(count);
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        AlertStatusEntry entry;
        stream >> entry.type >> entry.id >> entry.state >> entry.valueText >> entry.name
            >> entry.unit >> entry.time >> entry.lastDataTime >> entry.value >> entry.detail;
        entries.append(entry);
    }
    return stream.status() == QDataStream::Ok;
}

void AlertStatus::clear()
{
    *this = AlertStatus();
}

bool AlertStatus::getItemIds(std::vector<Data::ItemId> &ids) const
{
    ids.push_back(alertItemId(0, ItemAlertText));
    ids.push_back(alertItemId(0, ItemAlertActive));
    for (const AlertStatusEntry &entry : entries) {
        ids.push_back(alertItemId(entry.id, ItemAlertText));
        ids.push_back(alertItemId(entry.id, ItemAlertActive));
    }
    return true;
}

bool AlertStatus::getItemValue(const Data::ItemId &id, Data::ItemValue &value) const
{
    if (id.dataKind != Kind || (id.itemType != ItemAlertText && id.itemType != ItemAlertActive))
        return false;

    const QByteArray subKey = id.key();
    if (id.firstId == 0) {
        const AlertStatusEntry *active = firstActive();
        if (id.itemType == ItemAlertText) {
            const QString text = active
                ? active->name + QLatin1Char(' ') + active->displayText(valueDecimals)
                : QStringLiteral("No Alerts");
            value = Data::ItemValue(subKey, id.itemType, 0, text);
        } else {
            value = Data::ItemValue(subKey, id.itemType, 0, active ? 1 : 0);
        }
        return true;
    }

    for (const AlertStatusEntry &entry : entries) {
        if (entry.id != id.firstId)
            continue;
        if (id.itemType == ItemAlertText)
            value = Data::ItemValue(subKey, id.itemType, 0, entry.displayText(valueDecimals));
        else
            value = Data::ItemValue(subKey, id.itemType, 0, entry.isActive() ? 1 : 0);
        return true;
    }
    return false;
}

} // namespace Tvl::OrvixShared
