#pragma once

#include "acquisition/bus/OrvixMessage.h"
#include "data/IData.h"

#include <QMetaType>
#include <QVector>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// An ordered batch of data items from one sender. The routing flags follow
// the items: raw data (504), parsed data (503), results (100 or 101).
// Entries always hold an item; empty pointers are left out.
class OrvixMultiMessage
{
public:
    OrvixMultiMessage() = default;
    explicit OrvixMultiMessage(const OrvixMessage &message);
    // Takes ownership of every item; should that fail, the items not yet
    // owned by the batch are deleted.
    OrvixMultiMessage(qint32 senderId, const QVector<Data::IData *> &items);
    OrvixMultiMessage(qint32 senderId, const QVector<Data::IData_Ptr> &items);
    OrvixMultiMessage(const OrvixMultiMessage &other) = default;
    OrvixMultiMessage &operator=(const OrvixMultiMessage &other) = default;
    virtual ~OrvixMultiMessage();

    qint32 senderId() const { return m_senderId; }
    const QVector<Data::IData_Ptr> &items() const { return m_items; }
    bool hasRawData() const { return m_hasRawData; }
    bool hasParsedData() const { return m_hasParsedData; }
    bool hasResults() const { return m_hasResults; }

    // One message per item, in item order, each with the batch's sender id.
    QVector<OrvixMessage> toMessages() const;
    void addItem(const Data::IData_Ptr &item);
    // The kind of the first item, 0 without items.
    qint32 firstKind() const;
    // The distinct kinds in order of first appearance.
    QVector<qint32> dataKinds() const;
    void updateRoutingFlags();

private:
    qint32 m_senderId = 0;
    QVector<Data::IData_Ptr> m_items;
    bool m_hasRawData = false;
    bool m_hasParsedData = false;
    bool m_hasResults = false;
};

} // namespace Tvl::OrvixShared

Q_DECLARE_METATYPE(Tvl::OrvixShared::OrvixMultiMessage)
