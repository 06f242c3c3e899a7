#include "data/results/CustomItemResult.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"
#include "util/VariantStream.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
constexpr qint32 streamVersion = 1;
constexpr qint32 kindCustomItem = 107;
// Three ids, a variant's type tag and null flag, and the unit.
constexpr qint64 minEntryBytes = 3 * 4 + 4 + 1 + 4;
} // namespace

qint32 CustomItemResult::getKind() const
{
    return kindCustomItem;
}

double CustomItemResult::getTime() const
{
    return time;
}

double CustomItemResult::getTimeTag() const
{
    return timeTag;
}

double CustomItemResult::getDecodedTime() const
{
    return time;
}

bool CustomItemResult::isValid() const
{
    return true;
}

void CustomItemResult::clear()
{
    entries.clear();
    timeTag = 0.0;
    time = 0.0;
}

bool CustomItemResult::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << time << timeTag << qint32(entries.size());
    for (const CustomItemEntry &entry : entries)
        stream << entry.id1 << entry.id2 << entry.itemType << entry.value << entry.unitCode;
    return stream.status() == QDataStream::Ok;
}

bool CustomItemResult::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != streamVersion)
        return false;
    qint32 count = 0;
    stream >> time >> timeTag >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (!countFitsInStream(stream, count, minEntryBytes)) {
        markCorrupt(stream);
        return false;
    }
    entries.resize(std::size_t(count));
    for (CustomItemEntry &entry : entries) {
        stream >> entry.id1 >> entry.id2 >> entry.itemType;
        // Computed values are numbers and texts; any other type from outside is refused.
        if (!Util::readPlainVariant(stream, entry.value))
            break;
        stream >> entry.unitCode;
    }
    if (stream.status() != QDataStream::Ok) {
        clear();
        return false;
    }
    return true;
}

bool CustomItemResult::getItemIds(std::vector<ItemId> &ids) const
{
    for (const CustomItemEntry &entry : entries)
        ids.push_back(makeResultItemId(kindCustomItem, entry.itemType, entry.id1, entry.id2));
    return true;
}

bool CustomItemResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    for (const CustomItemEntry &entry : entries) {
        if (entry.id1 != id.firstId || entry.id2 != id.secondId)
            continue;
        ItemId answered = id;
        answered.itemType = entry.itemType;
        fillItemValue(answered, entry.unitCode, entry.value, value);
        return true;
    }
    return false;
}

} // namespace Tvl::Data
