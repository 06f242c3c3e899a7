#include "acquisition/items/Message_ParsedData.h"

#include "data/DataStreamUtil.h"
#include "data/RawDataFactory.h"

#include <QDataStream>

namespace Tvl::OrvixShared {

namespace {
constexpr qint32 streamVersion = 1;
}

Message_ParsedData::Message_ParsedData(const Data::IRawData_Ptr &item)
    : m_item(item)
{ }

Message_ParsedData::~Message_ParsedData() = default;

qint32 Message_ParsedData::getKind() const
{
    return Kind;
}

// An empty item is never sent; its queries answer neutral values.
qint32 Message_ParsedData::getSourceId() const
{
    return m_item ? m_item->getSourceId() : 0;
}

double Message_ParsedData::getTime() const
{
    return m_item ? m_item->getTime() : 0.0;
}

double Message_ParsedData::getTimeTag() const
{
    return m_item ? m_item->getTimeTag() : 0.0;
}

double Message_ParsedData::getDecodedTime() const
{
    return m_item ? m_item->getDecodedTime() : 0.0;
}

bool Message_ParsedData::isValid() const
{
    return m_item && m_item->isValid();
}

bool Message_ParsedData::getItemIds(std::vector<Data::ItemId> &ids) const
{
    return m_item && m_item->getItemIds(ids);
}

bool Message_ParsedData::getItemValue(const Data::ItemId &id, Data::ItemValue &value) const
{
    return m_item && m_item->getItemValue(id, value);
}

bool Message_ParsedData::writeToStream(QDataStream &stream) const
{
    if (!m_item)
        return false;
    stream << streamVersion << m_item->getKind();
    return m_item->writeToStream(stream);
}

bool Message_ParsedData::readFromStream(QDataStream &stream)
{
    clear();
    qint32 version = 0;
    stream >> version;
    if (stream.status() != QDataStream::Ok || version != streamVersion)
        return false;
    qint32 kind = 0;
    stream >> kind;
    if (stream.status() != QDataStream::Ok)
        return false;

    Data::IRawData_Ptr item = Data::createRawData(kind);
    if (!item) {
        // The rest of the stream cannot be read past an item nobody knows.
        Data::markCorrupt(stream);
        return false;
    }
    // A half-read item is not kept: whoever reads it later would take it as whole.
    if (!item->readFromStream(stream))
        return false;
    m_item = std::move(item);
    return true;
}

void Message_ParsedData::clear()
{
    m_item.reset();
}

} // namespace Tvl::OrvixShared
