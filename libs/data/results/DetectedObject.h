#pragma once

#include "data/IData.h"

#include <array>

namespace Tvl::Data {

// An object found by the online object detection.
class DetectedObject : public IData
{
public:
    qint32 getKind() const override;
    qint32 getSourceId() const override;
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

    qint32 sourceId = 0;
    qint32 valueA = 0;
    qint32 valueB = 0;
    double time = 0.0;
    double timeTag = 0.0;
    double quality = 0.0;
    double centerEasting = 0.0;
    double centerNorthing = 0.0;
    double centerHeight = 0.0;
    double detectionEasting = 0.0;
    double detectionNorthing = 0.0;
    double detectionHeight = 0.0;
    std::array<double, 8> values {};
    qint32 objectType = 0;
};

} // namespace Tvl::Data
