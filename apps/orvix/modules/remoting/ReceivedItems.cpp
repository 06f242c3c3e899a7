/*
 * Turns items into link payloads and back. The kind number travels apart from the payload and
 * picks the class to create, which then reads its own fields from the stream.
 */
#include "modules/remoting/ReceivedItems.h"

#include "acquisition/items/Message_ParsedData.h"
#include "acquisition/items/RawDataStatus.h"
#include "data/results/AnchorStatusContainer.h"
#include "data/results/DetectedObject.h"
#include "data/results/FixResult.h"
#include "data/results/LineOffsetResult.h"
#include "data/results/LoggerStatus.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "modules/remoting/RemoteMessage.h"

#include <QDataStream>

namespace Remoting {

namespace {

Tvl::Data::IData_Ptr newItemOfKind(qint32 kind)
{
    // A kind added here must create the class whose writeToStream() produced the payload, as
    // nothing in this function checks that the two match.
    switch (kind) {
    case 100:
        return std::make_shared<Tvl::Data::PingResult>();
    case 101:
        return std::make_shared<Tvl::Data::VehiclePosResult>();
    case 102:
        return std::make_shared<Tvl::Data::FixResult>();
    case 103:
        return std::make_shared<Tvl::Data::DetectedObject>();
    case 104:
        return std::make_shared<Tvl::Data::LineOffsetResult>();
    case 108:
        return std::make_shared<Tvl::Data::LoggerStatus>();
    case 109:
        return std::make_shared<Tvl::Data::AnchorStatusContainer>();
    case 502:
        return std::make_shared<Tvl::OrvixShared::RawDataStatus>();
    case 503:
        return std::make_shared<Tvl::OrvixShared::Message_ParsedData>();
    default:
        return {};
    }
}

} // namespace

Tvl::Data::IData_Ptr readReceivedItem(qint32 kind, const QByteArray &payload)
{
    Tvl::Data::IData_Ptr item = newItemOfKind(kind);
    if (!item || payload.isEmpty())
        return {};
    QDataStream stream(payload);
    // Must be the version itemPayload() writes with, since QDataStream encodes some types
    // differently from version to version.
    stream.setVersion(RemoteMessage::StreamVersion);
    // Both checks count: the item may reject what it read, and a payload that ends too early shows
    // in the stream status. A half-read item is dropped, not returned.
    if (!item->readFromStream(stream) || stream.status() != QDataStream::Ok)
        return {};
    return item;
}

QByteArray itemPayload(const Tvl::Data::IData &item)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(RemoteMessage::StreamVersion);
    item.writeToStream(stream);
    return bytes;
}

} // namespace Remoting
