/*
 * Collects items for one delivery and derives from their kinds the three flags by which the
 * distributor picks its list. Both the constructors and addItem drop null items and then recompute
 * the flags, so the other methods may use every entry unchecked.
 */
#include "acquisition/bus/OrvixMultiMessage.h"

#include "acquisition/bus/BusKinds.h"

namespace Tvl::OrvixShared {

OrvixMultiMessage::OrvixMultiMessage(const OrvixMessage &message)
    : m_senderId(message.senderId())
{
    // A message without an item gives an empty batch, which distributeMultiMessage does not send.
    if (message.data())
        m_items.append(message.data());
    updateRoutingFlags();
}

OrvixMultiMessage::OrvixMultiMessage(qint32 senderId, const QVector<Data::IData *> &items)
    : m_senderId(senderId)
{
    // Room for all items is made up front, so the appends below need not grow the vector.
    m_items.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        if (!items[i])
            continue;
        try {
            m_items.append(Data::IData_Ptr(items[i]));
        } catch (...) {
            // The failing item is deleted by the shared pointer; the rest are ours.
            for (int rest = i + 1; rest < items.size(); ++rest)
                delete items[rest];
            throw;
        }
    }
    updateRoutingFlags();
}

OrvixMultiMessage::OrvixMultiMessage(qint32 senderId, const QVector<Data::IData_Ptr> &items)
    : m_senderId(senderId)
{
    m_items.reserve(items.size());
    for (const Data::IData_Ptr &item : items) {
        if (item)
            m_items.append(item);
    }
    updateRoutingFlags();
}

OrvixMultiMessage::~OrvixMultiMessage() = default;

QVector<OrvixMessage> OrvixMultiMessage::toMessages() const
{
    QVector<OrvixMessage> messages;
    messages.reserve(m_items.size());
    for (const Data::IData_Ptr &item : m_items)
        messages.append(OrvixMessage(m_senderId, item));
    return messages;
}

void OrvixMultiMessage::addItem(const Data::IData_Ptr &item)
{
    if (!item)
        return;
    m_items.append(item);
    updateRoutingFlags();
}

qint32 OrvixMultiMessage::firstKind() const
{
    return m_items.isEmpty() ? 0 : m_items.first()->getKind();
}

QVector<qint32> OrvixMultiMessage::dataKinds() const
{
    QVector<qint32> kinds;
    for (const Data::IData_Ptr &item : m_items) {
        const qint32 kind = item->getKind();
        // Kinds 504, 503, 504 give 504, 503.
        if (!kinds.contains(kind))
            kinds.append(kind);
    }
    return kinds;
}

// Starts from false and scans all items, so it can be repeated at will. Items of kinds 504 and 100
// set the raw and result flags; an item of kind 7 alone sets none, which makes the batch a
// broadcast. Flags do not follow an item whose kind changes later until this runs again.
void OrvixMultiMessage::updateRoutingFlags()
{
    m_hasRawData = false;
    m_hasParsedData = false;
    m_hasResults = false;
    for (const Data::IData_Ptr &item : m_items) {
        switch (item->getKind()) {
        case BusKind::PingResult:
        case BusKind::VehiclePosResult:
            m_hasResults = true;
            break;
        case BusKind::ParsedData:
            m_hasParsedData = true;
            break;
        case BusKind::RawData:
            m_hasRawData = true;
            break;
        default:
            break;
        }
    }
}

} // namespace Tvl::OrvixShared
