#pragma once

#include "data/IData.h"

#include <QString>

namespace Tvl::Data {

// One fix event: a numbered position mark, also the start and the end of a line.
class FixResult : public IData
{
public:
    static constexpr qint32 FlagStartOfLine = 0x2;
    static constexpr qint32 FlagEndOfLine = 0x4;

    qint32 getKind() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    // Leaves the item unchanged for an unknown version.
    bool readFromStream(QDataStream &stream) override;
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    // "SOL n", "EOL n" or "FIX n"; start of line wins over end of line.
    QString fixLabel() const;

    qint32 fixFlags = 0;
    double timeTag = 0.0;
    double time = 0.0;
    double actualInterval = 0.0;
    double timeToNext = 0.0;
    qint32 fixValue = 0;
    qint32 fixNumber = 0;
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
    qint32 fixValue2 = 0;
};

} // namespace Tvl::Data
