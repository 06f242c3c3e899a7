/*
 * Implements the line offset result as a flat record that can be streamed, reset and queried item
 * by item. The streaming pair handles the public fields in one fixed order behind a version
 * number, with no field tags, so the two methods must change together. For display, getItemIds
 * announces the item types and getItemValue turns a requested type into the matching field with
 * its unit. Nothing here computes offsets or distances; the fields must be filled before they are
 * read.
 */
#include "data/results/LineOffsetResult.h"

#include "data/ItemId.h"
#include "data/ItemValue.h"
#include "data/results/ResultItemValues.h"

#include <QDataStream>

namespace Tvl::Data {

namespace {
// Raise this whenever the streamed fields change in number, order or type, because the reader has
// no other way to notice.
constexpr qint32 streamVersion = 3;
constexpr qint32 kindLineOffset = 104;
// The order here is the order in which getItemIds lists the items. Each type listed has a case in
// getItemValue, so a new item needs an entry in both places.
constexpr qint32 itemTypes[] = { 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1121, 1109,
    1110, 1111, 1122, 1123, 1112, 1113, 1119, 1114, 1120, 1115, 1116, 1117, 1118 };
} // namespace

qint32 LineOffsetResult::getKind() const
{
    return kindLineOffset;
}

double LineOffsetResult::getTime() const
{
    return time;
}

double LineOffsetResult::getTimeTag() const
{
    return time;
}

double LineOffsetResult::getDecodedTime() const
{
    return time;
}

bool LineOffsetResult::isValid() const
{
    return true;
}

void LineOffsetResult::clear()
{
    *this = LineOffsetResult();
}

bool LineOffsetResult::writeToStream(QDataStream &stream) const
{
    stream << streamVersion << vehicleId << offsetId << offsetName << offsetFlag << offsetEasting
           << offsetNorthing << offsetHeight << offsetValue1 << offsetValue2 << offsetValue3
           << offsetGridHeading << offsetSog << offsetCmg << offsetValue4 << offsetScale1
           << offsetScale2 << offsetScale3 << time << lineId << sectionIndex << lineName
           << sectionBearing << sectionLength << nextWaypointX << nextWaypointY << lineReversed
           << offsetMp << distanceAlongLine << distanceToStart << bearingToStart << lineValue1
           << distanceToEnd << distanceToGo << distanceAcrossLine << timeToEnd << timeToEndOfSection
           << lineFlag << lineValueInt;
    for (double lineValue : lineValues)
        stream << lineValue;
    return stream.status() == QDataStream::Ok;
}

bool LineOffsetResult::readFromStream(QDataStream &stream)
{
    // Clearing first means that a stream of another version leaves the defaults rather than values
    // from an earlier read.
    clear();
    qint32 version = 0;
    stream >> version;
    // Only the current version is accepted; there is no branch for older layouts.
    if (version != streamVersion)
        return false;
    stream >> vehicleId >> offsetId >> offsetName >> offsetFlag >> offsetEasting >> offsetNorthing
        >> offsetHeight >> offsetValue1 >> offsetValue2 >> offsetValue3 >> offsetGridHeading
        >> offsetSog >> offsetCmg >> offsetValue4 >> offsetScale1 >> offsetScale2 >> offsetScale3
        >> time >> lineId >> sectionIndex >> lineName >> sectionBearing >> sectionLength
        >> nextWaypointX >> nextWaypointY >> lineReversed >> offsetMp >> distanceAlongLine
        >> distanceToStart >> bearingToStart >> lineValue1 >> distanceToEnd >> distanceToGo
        >> distanceAcrossLine >> timeToEnd >> timeToEndOfSection >> lineFlag >> lineValueInt;
    for (double &lineValue : lineValues)
        stream >> lineValue;
    // The status is tested once, after the last field. A stream that ends early therefore returns
    // false with the object partly filled, and callers must not use it then.
    return stream.status() == QDataStream::Ok;
}

bool LineOffsetResult::getItemIds(std::vector<ItemId> &ids) const
{
    // Appends to ids without clearing it, so a caller can collect the items of several results in
    // one list.
    for (qint32 itemType : itemTypes)
        ids.push_back(makeResultItemId(kindLineOffset, itemType, vehicleId));
    return true;
}

bool LineOffsetResult::getItemValue(const ItemId &id, ItemValue &value) const
{
    QVariant result;
    // Lengths are the commonest case, so a case sets the unit only when its value is something
    // else.
    qint32 unit = UnitLength;
    switch (id.itemType) {
    case 1100:
        result = offsetName;
        unit = UnitNone;
        break;
    case 1101:
        result = offsetEasting;
        break;
    case 1102:
        result = offsetNorthing;
        break;
    case 1103:
        result = offsetHeight;
        break;
    case 1104:
        result = offsetGridHeading;
        unit = UnitAngle;
        break;
    case 1105:
        result = offsetCmg;
        unit = UnitAngle;
        break;
    case 1106:
        result = offsetSog;
        unit = UnitSpeed;
        break;
    case 1107:
        result = int(lineId);
        unit = UnitNone;
        break;
    case 1108:
        result = lineName;
        unit = UnitNone;
        break;
    case 1109:
        result = int(sectionIndex);
        unit = UnitNone;
        break;
    case 1110:
        result = sectionBearing;
        unit = UnitAngle;
        break;
    case 1111:
        result = sectionLength;
        break;
    case 1112:
        result = distanceAlongLine;
        break;
    case 1113:
        result = distanceAcrossLine;
        break;
    case 1114:
        result = distanceToStart;
        break;
    case 1115:
        result = distanceToEnd;
        break;
    case 1116:
        result = distanceToGo;
        break;
    case 1117:
        result = timeToEnd;
        // Times go out without a unit, like names and numbers.
        unit = UnitNone;
        break;
    case 1118:
        result = timeToEndOfSection;
        unit = UnitNone;
        break;
    case 1119:
        result = offsetMp;
        break;
    case 1120:
        result = bearingToStart;
        unit = UnitAngle;
        break;
    case 1121:
        // Only the lowest bit is shown: a stored 3 gives 1 and a stored 2 gives 0.
        result = int(lineReversed & 1);
        unit = UnitNone;
        break;
    case 1122:
        result = nextWaypointX;
        break;
    case 1123:
        result = nextWaypointY;
        break;
    default:
        // Returns before fillItemValue, which would otherwise be given an empty QVariant.
        return true;
    }
    fillItemValue(id, unit, result, value);
    return true;
}

Math::Point3D LineOffsetResult::activeOffsetPosition() const
{
    return Math::Point3D(offsetEasting, offsetNorthing, offsetHeight);
}

} // namespace Tvl::Data
