/*
 * Copies a vehicle position field by field into the flat record used for storage, and back. Of the
 * offset positions one flagged entry makes the trip, carried in the record's reference members
 * behind hasReference. The record holds more than its binary form: gpsTide and gpsTideWindow are
 * copied here but not written by encodeVehiclePosRecord, so after a round trip through bytes they
 * are 0.
 */
#include "decode/files/TvlVehiclePosConversion.h"

#include "data/results/VehiclePosResult.h"

namespace Tvl::Decode {

TvlVehiclePosRecord vehiclePosRecordOf(const Data::VehiclePosResult &position)
{
    TvlVehiclePosRecord record;
    record.vehicleId = position.vehicleId;
    record.computationId = position.computationId;
    record.time = position.time;
    record.computeTime = position.computeTime;
    record.scaleFactor = position.scaleFactor;
    record.scaleFactorX = position.scaleFactorX;
    record.scaleFactorY = position.scaleFactorY;
    record.gridConvergence = position.gridConvergence;
    record.status = position.status;
    record.courseOverGround = position.courseOverGround;
    record.speedOverGround = position.speedOverGround;
    record.gpsTide = position.gpsTide;
    record.gpsTideWindow = position.gpsTideWindow;
    record.pitch = position.pitch;
    record.roll = position.roll;
    record.gridHeading = position.gridHeading;
    record.heave = position.heave;
    // A null result means no flagged entry; hasReference then stays false and the reference
    // members keep their zeros.
    if (const auto *reference = position.findFlaggedOffsetPosition()) {
        record.hasReference = true;
        record.referenceId = reference->offsetId;
        record.referenceEasting = reference->easting;
        record.referenceNorthing = reference->northing;
        record.referenceHeight = reference->height;
        record.referenceHeightWL = reference->heightWL;
    }
    return record;
}

void vehiclePosResultOf(const TvlVehiclePosRecord &record, Data::VehiclePosResult &position)
{
    // Assigning a fresh result first clears what the caller's object held, so old offset positions
    // do not pile up next to the one added below.
    position = Data::VehiclePosResult();
    position.vehicleId = record.vehicleId;
    position.computationId = record.computationId;
    position.time = record.time;
    position.computeTime = record.computeTime;
    position.scaleFactor = record.scaleFactor;
    position.scaleFactorX = record.scaleFactorX;
    position.scaleFactorY = record.scaleFactorY;
    position.gridConvergence = record.gridConvergence;
    position.status = record.status;
    position.courseOverGround = record.courseOverGround;
    position.speedOverGround = record.speedOverGround;
    position.gpsTide = record.gpsTide;
    position.gpsTideWindow = record.gpsTideWindow;
    position.pitch = record.pitch;
    position.roll = record.roll;
    position.gridHeading = record.gridHeading;
    position.heave = record.heave;
    if (record.hasReference) {
        Data::VehicleOffsetPosition reference;
        reference.offsetId = record.referenceId;
        // Set by hand, as the record has no such field: being in the record at all is what marks
        // the entry as the reference.
        reference.isReference = true;
        reference.easting = record.referenceEasting;
        reference.northing = record.referenceNorthing;
        reference.height = record.referenceHeight;
        reference.heightWL = record.referenceHeightWL;
        position.offsetPositions.push_back(reference);
    }
}

} // namespace Tvl::Decode
