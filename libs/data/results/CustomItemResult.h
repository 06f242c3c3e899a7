#pragma once

#include "data/IData.h"

#include <QVariant>

#include <vector>

namespace Tvl::Data {

// One value of a user-defined computed item.
struct CustomItemEntry
{
    qint32 id1 = 0;
    qint32 id2 = 0;
    qint32 itemType = 0;
    QVariant value;
    qint32 unitCode = 0;
};

// The values of user-defined computed items at one time.
class CustomItemResult : public IData
{
public:
    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    // Matches the first entry by the first and second id; the item type is not compared.
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    std::vector<CustomItemEntry> entries;
    double timeTag = 0.0;
    double time = 0.0;
};

} // namespace Tvl::Data
