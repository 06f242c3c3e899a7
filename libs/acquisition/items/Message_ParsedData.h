#pragma once

#include "data/IRawData.h"

namespace Tvl::OrvixShared {

// One decoded raw item of a device on the bus (kind 503). Reads like the raw
// item itself: every query but the kind goes to the wrapped item.
class Message_ParsedData : public Data::IData
{
public:
    static constexpr qint32 Kind = 503;

    Message_ParsedData() = default;
    explicit Message_ParsedData(const Data::IRawData_Ptr &item);
    ~Message_ParsedData() override;

    // Null only in a default-constructed or cleared item.
    const Data::IRawData_Ptr &item() const { return m_item; }

    qint32 getKind() const override;
    qint32 getSourceId() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<Data::ItemId> &ids) const override;
    bool getItemValue(const Data::ItemId &id, Data::ItemValue &value) const override;

private:
    Data::IRawData_Ptr m_item;
};

} // namespace Tvl::OrvixShared
