/*
 * Streams one vehicle's computed position record and serves its fields as item values. Writing
 * emits a version, the vehicle fields, an entry count and then the entries; reading expects the
 * same order, so the two must change together. Item access takes two steps: getItemIds hands out
 * ids that carry the offset id as their third part for offset items, and getItemValue switches on
 * the item type and uses that third part to find the entry. Entry lookups share one linear search
 * that gives null when nothing matches.
 */
#include "data/results/VehiclePosResult.h"

#include "data/DataStreamUtil.h"
#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"
#include "math/ScalarMath.h"

#include <QDataStream>

#include <algorithm>
#include <cmath>

namespace Tvl::Data {

namespace {

// The version written. Reading also accepts version 1, whose entries end before cogThu and cogTvu.
constexpr qint32 streamVersion = 2;
constexpr qint32 kindVehiclePos = 101;
// The order here is the order in which getItemIds lists the ids.
constexpr qint32 vehicleItemTypes[] = { 708, 711, 710, 706, 707, 709, 704, 705, 716, 712 };
constexpr qint32 offsetItemTypes[] = { 700, 701, 702, 703, 713, 714, 715 };

// Fewest bytes a streamed entry takes when floating values are 4 bytes each.
constexpr qint64 minEntryBytesV1 = 1 + 4 + 7 * 4;
// This makes 33 bytes per entry for version 1 (a bool, a 32-bit id and seven floating values) and
// 41 for version 2. As these are lower bounds, a count checked against them is not refused merely
// because the stream uses 4-byte floating values.
constexpr qint64 minEntryBytesV2 = minEntryBytesV1 + 2 * 4;

// Vector is deduced with its constness, so one template serves both the const and the non-const
// lookups. The result points into the vector and dangles once the vector reallocates or is
// cleared.
template <typename Vector, typename Predicate> auto findEntry(Vector &entries, Predicate predicate)
{
    const auto it = std::find_if(entries.begin(), entries.end(), predicate);
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

qint32 VehiclePosResult::getKind() const
{
    return kindVehiclePos;
}

qint32 VehiclePosResult::getSourceId() const
{
    return vehicleId;
}

double VehiclePosResult::getTime() const
{
    return time;
}

double VehiclePosResult::getTimeTag() const
{
    return computeTime;
}

double VehiclePosResult::getDecodedTime() const
{
    return time;
}

// The status is not consulted: a result with error bits set still answers true, so callers that
// care about errors must look at status.
bool VehiclePosResult::isValid() const
{
    return true;
}

void VehiclePosResult::clear()
{
    *this = VehiclePosResult();
}

bool VehiclePosResult::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << vehicleId << computationId << time << computeTime << scaleFactor
           << scaleFactorX << scaleFactorY << gridConvergence << status << courseOverGround
           << speedOverGround << gpsTide << gpsTideWindow << pitch << roll << gridHeading << heave
           << qint32(offsetPositions.size());
    for (const VehicleOffsetPosition &entry : offsetPositions) {
        stream << entry.isReference << entry.heightWL << entry.offsetId << entry.easting
               << entry.northing << entry.height << entry.longitude << entry.latitude
               << entry.ellipsoidHeight << entry.cogThu << entry.cogTvu;
    }
    // The stream status is sticky, so this one check covers every write above.
    return stream.status() == QDataStream::Ok;
}

bool VehiclePosResult::readFromStream(QDataStream &stream)
{
    // Clearing comes first, so the earlier content is gone even when the version is refused. A
    // failure further on can leave vehicle fields or some entries filled; the data is usable only
    // after a true return.
    clear();
    qint32 version = 0;
    stream >> version;
    if (version != 1 && version != 2)
        return false;

    qint32 count = 0;
    stream >> vehicleId >> computationId >> time >> computeTime >> scaleFactor >> scaleFactorX
        >> scaleFactorY >> gridConvergence >> status >> courseOverGround >> speedOverGround
        >> gpsTide >> gpsTideWindow >> pitch >> roll >> gridHeading >> heave >> count;
    if (stream.status() != QDataStream::Ok)
        return false;
    const bool withUncertainties = version == 2;
    // The count comes from the stream, so it is tested against the bytes an entry needs at least
    // before resize allocates. A damaged count near 2147483647 would otherwise ask for memory for
    // that many entries.
    if (!countFitsInStream(stream, count, withUncertainties ? minEntryBytesV2 : minEntryBytesV1)) {
        markCorrupt(stream);
        return false;
    }
    offsetPositions.resize(std::size_t(count));
    for (VehicleOffsetPosition &entry : offsetPositions) {
        stream >> entry.isReference >> entry.heightWL >> entry.offsetId >> entry.easting
            >> entry.northing >> entry.height >> entry.longitude >> entry.latitude
            >> entry.ellipsoidHeight;
        // Version 1 entries keep the 0.0f that resize gave both fields.
        if (withUncertainties)
            stream >> entry.cogThu >> entry.cogTvu;
    }
    return stream.status() == QDataStream::Ok;
}

// Appends without clearing ids. The vehicle gives 10 ids and each offset entry 7 more, so two
// entries make 10 + 2 * 7 = 24. Vehicle ids leave the third part at 0.
bool VehiclePosResult::getItemIds(std::vector<ItemId> &ids) const
{
    for (qint32 itemType : vehicleItemTypes)
        ids.push_back(makeResultItemId(kindVehiclePos, itemType, vehicleId, computationId));
    for (const VehicleOffsetPosition &entry : offsetPositions) {
        for (qint32 itemType : offsetItemTypes) {
            ids.push_back(makeResultItemId(
                kindVehiclePos, itemType, vehicleId, computationId, entry.offsetId));
        }
    }
    return true;
}

// Only the item type and, for offset items, the third part of the id are looked at; the kind,
// vehicle and computation are not compared. An unhandled type returns false.
bool VehiclePosResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    QVariant result;
    // Angle is the starting unit, so a case giving anything else has to set its own.
    qint32 unit = UnitAngle;
    switch (id.itemType) {
    case 704:
        result = courseOverGround;
        break;
    case 705:
        result = speedOverGround;
        unit = UnitSpeed;
        break;
    case 706:
        result = pitch;
        break;
    case 707:
        result = roll;
        break;
    case 708:
        result = gridHeading;
        break;
    case 709:
        result = heave;
        unit = UnitLength;
        break;
    case 710:
        result = gridConvergence;
        break;
    case 711:
        // The sum can pass a full circle, such as 2 + 359 = 361, hence the normalising.
        result = Math::normalizeAngle360(gridConvergence + gridHeading);
        break;
    case 712:
        result = statusText();
        unit = UnitNone;
        break;
    case 716:
        result = gpsTide;
        unit = UnitLength;
        break;
    case 700:
    case 701:
    case 702:
    case 703:
    case 713:
    case 714:
    case 715:
    case 717:
    case 718: {
        const VehicleOffsetPosition *entry = getOffsetPosition(id.thirdId);
        // An offset id without an entry still returns true, but value stays as the caller passed
        // it because fillItemValue is not reached.
        if (!entry)
            return true;
        unit = UnitLength;
        switch (id.itemType) {
        case 700:
            result = entry->easting;
            break;
        case 701:
            result = entry->northing;
            break;
        case 702:
            result = entry->height;
            break;
        case 703:
            result = entry->heightWL;
            break;
        case 713:
            result = entry->latitude;
            unit = UnitAngle;
            break;
        case 714:
            result = entry->longitude;
            unit = UnitAngle;
            break;
        case 715:
            result = entry->ellipsoidHeight;
            break;
        case 717:
            result = entry->cogThu;
            break;
        // Only 718 gets here, as the outer case labels admit no other type missing from this
        // switch. A type added to the outer list needs its own case, or it would return cogTvu.
        default:
            result = entry->cogTvu;
            break;
        }
        break;
    }
    default:
        return false;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

// With duplicate offset ids the first entry in the vector wins.
VehicleOffsetPosition *VehiclePosResult::getOffsetPosition(int offsetId)
{
    return findEntry(offsetPositions,
        [offsetId](const VehicleOffsetPosition &entry) { return entry.offsetId == offsetId; });
}

const VehicleOffsetPosition *VehiclePosResult::getOffsetPosition(int offsetId) const
{
    return findEntry(offsetPositions,
        [offsetId](const VehicleOffsetPosition &entry) { return entry.offsetId == offsetId; });
}

VehicleOffsetPosition *VehiclePosResult::findFlaggedOffsetPosition()
{
    return findEntry(
        offsetPositions, [](const VehicleOffsetPosition &entry) { return entry.isReference; });
}

const VehicleOffsetPosition *VehiclePosResult::findFlaggedOffsetPosition() const
{
    return findEntry(
        offsetPositions, [](const VehicleOffsetPosition &entry) { return entry.isReference; });
}

QString VehiclePosResult::statusText() const
{
    return statusTextFor(status);
}

// The parts are joined without separators, in the order QI, XY, Z: status 3 gives "Invalid - XYZ
// ERROR" and status 5 gives "Invalid - QIZ ERROR". A nonzero status with none of the three bits,
// such as 8, still reads as invalid but names no part.
QString VehiclePosResult::statusTextFor(int status)
{
    if (status == 0)
        return QStringLiteral("OK");
    QString text = QStringLiteral("Invalid - ");
    if (status & StatusQualityError)
        text += QStringLiteral("QI");
    if (status & StatusXyError)
        text += QStringLiteral("XY");
    if (status & StatusZError)
        text += QStringLiteral("Z");
    return text + QStringLiteral(" ERROR");
}

double VehiclePosResult::combinedScaleFactor() const
{
    return std::sqrt(scaleFactorX * scaleFactorX + scaleFactorY * scaleFactorY) / std::sqrt(2.0);
}

} // namespace Tvl::Data
