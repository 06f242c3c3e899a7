#pragma once

#include "data/ItemValue.h"
#include "data/raw/RawDataBase.h"
#include "util/TimeStamp.h"

#include <vector>

namespace Tvl::Data {

// Raw item that holds its measurements as value records; the kinds add their records.
class RawData : public RawDataBase
{
public:
    // Item type and unit of the record a kind keeps at one position.
    struct RecordDef
    {
        qint32 itemType;
        qint32 unitCode;
    };

    ~RawData() override;

    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    qint32 assignSystem(const RawDataRouting &routing) override;
    QStringList toStringList() const override;

    using RawDataBase::setTimeTag;
    virtual void setTimeTag(const Util::TimeStamp &time);

    // First record of that item type, null when none.
    ItemValue *findValue(qint32 itemType);
    const ItemValue *findValue(qint32 itemType) const;
    // Cuts the records or appends empty ones.
    void resizeValues(int count);
    std::vector<ItemValue> &values();
    const std::vector<ItemValue> &values() const;

protected:
    RawData() = default;
    RawData(const RawData &) = default;
    RawData &operator=(const RawData &) = default;

    // Appends the kind's records (observation 0, the given value) until count are held,
    // so that a short list read from a stream gets its missing records back.
    void appendRecords(const RecordDef *defs, int count, const QVariant &initialValue);
    // The record's value as a number; 0 when the record is not held.
    double valueAt(int position) const;
    bool filledAt(int position) const;

private:
    std::vector<ItemValue> m_values;
};

} // namespace Tvl::Data
