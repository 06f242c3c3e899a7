#pragma once

#include "data/IData.h"

#include <QString>

namespace Tvl::Data {

// State of the online grid.
class GridStatus : public IData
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
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    double time = 0.0;
    QString gridFileName;
    double cellSize = 0.0;
    quint64 currentSize = 0; // bytes
    bool recording = false; // the logger was recording when the status was made
    double multibeamOverlap = 0.0; // percent
    double meanHeightDiff = 0.0;
    qint32 meanHitCount = 0;
    double coverageSpeed = 0.0; // square metres per second
};

} // namespace Tvl::Data
