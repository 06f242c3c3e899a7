/*
 * Declares a vehicle position record with public fields, which the streaming and item methods read
 * directly. The entry lookups return pointers into the record's own vector, so they last only
 * until that vector is resized, cleared or read again.
 */
#pragma once

#include "data/IData.h"
#include "data/results/VehicleOffsetPosition.h"

#include <QString>

#include <vector>

namespace Tvl::Data {

// Computed position and attitude of one vehicle with the positions of its offset locations.
class VehiclePosResult : public IData
{
public:
    // Bits that can be combined in status, where 0 means no error; statusTextFor turns them into
    // text.
    static constexpr qint32 StatusXyError = 0x1;
    static constexpr qint32 StatusZError = 0x2;
    static constexpr qint32 StatusQualityError = 0x4;

    qint32 getKind() const override;
    qint32 getSourceId() const override;
    double getTime() const override;
    bool writeToStream(QDataStream &stream) const override;
    bool readFromStream(QDataStream &stream) override;
    // Returns computeTime, while getTime and getDecodedTime both return time.
    double getTimeTag() const override;
    double getDecodedTime() const override;
    bool isValid() const override;
    void clear() override;
    bool getItemIds(std::vector<ItemId> &ids) const override;
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    VehicleOffsetPosition *getOffsetPosition(int offsetId);
    const VehicleOffsetPosition *getOffsetPosition(int offsetId) const;
    VehicleOffsetPosition *findFlaggedOffsetPosition();
    const VehicleOffsetPosition *findFlaggedOffsetPosition() const;

    QString statusText() const;
    static QString statusTextFor(int status);
    double combinedScaleFactor() const;

    qint32 vehicleId = 0;
    qint32 computationId = 0;
    double time = 0.0;
    double computeTime = 0.0;
    // A factor of 1.0 leaves a scaled length unchanged.
    double scaleFactor = 1.0;
    double scaleFactorX = 1.0;
    double scaleFactorY = 1.0;
    double gridConvergence = 0.0;
    qint32 status = 0;
    double courseOverGround = 0.0;
    double speedOverGround = 0.0;
    double gpsTide = 0.0;
    double gpsTideWindow = 0.0;
    double pitch = 0.0;
    double roll = 0.0;
    double gridHeading = 0.0;
    double heave = 0.0;
    // Entries are not kept sorted or unique by offsetId, and more than one may be flagged as
    // reference; lookups take the first match.
    std::vector<VehicleOffsetPosition> offsetPositions;
};

} // namespace Tvl::Data
