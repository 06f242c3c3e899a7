#pragma once

#include "data/IData.h"

#include <QMetaType>
#include <QtGlobal>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::OrvixShared {

class EsProcSettingsChangeRequest;
class LinePlanning;
class Message_RawData;

// One data item from one sender. Copies share the item, never copy it.
class OrvixMessage
{
public:
    OrvixMessage() = default;
    // Takes ownership of the item; should that fail, the item is deleted.
    OrvixMessage(qint32 senderId, Data::IData *data);
    OrvixMessage(qint32 senderId, const Data::IData_Ptr &data);
    OrvixMessage(const OrvixMessage &other) = default;
    OrvixMessage &operator=(const OrvixMessage &other) = default;
    virtual ~OrvixMessage();

    qint32 senderId() const { return m_senderId; }
    const Data::IData_Ptr &data() const { return m_data; }
    // The item's kind, 0 without an item.
    qint32 dataKind() const;

    // The item as that class (by its dynamic type, not its kind number), null
    // when it is of another class or absent.
    template <class Item> Item *dataAs() const { return dynamic_cast<Item *>(m_data.get()); }

    Data::PingResult *asPingResult() const;
    Message_RawData *asRawData() const;
    EsProcSettingsChangeRequest *asEsProcSettingsChangeRequest() const;
    LinePlanning *asLinePlanning() const;

private:
    qint32 m_senderId = 0;
    Data::IData_Ptr m_data;
};

} // namespace Tvl::OrvixShared

Q_DECLARE_METATYPE(Tvl::OrvixShared::OrvixMessage)
