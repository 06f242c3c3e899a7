/*
 * Declares a plain record whose public fields fall into two groups, the offset's own position and
 * motion and its relation to the line. The accessors work directly on these fields, and the
 * defaults below are also what clear restores.
 */
#pragma once

#include "data/IData.h"
#include "math/Point3D.h"

#include <QString>

#include <array>

namespace Tvl::Data {

// Position of the vehicle's active offset relative to the active planned line.
class LineOffsetResult : public IData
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
    // True for every type; types it does not know leave value unchanged.
    bool getItemValue(const ItemId &id, ItemValue &value) const override;

    // Easting, northing and height of the offset as x, y and z, taken as stored.
    Math::Point3D activeOffsetPosition() const;

    // Becomes part of the item ids that getItemIds builds, so results of different vehicles give
    // different ids.
    qint32 vehicleId = 1;

    // Active offset.
    qint32 offsetId = 0;
    QString offsetName;
    bool offsetFlag = true;
    double offsetEasting = 0.0;
    double offsetNorthing = 0.0;
    double offsetHeight = 0.0;
    double offsetValue1 = 0.0;
    double offsetValue2 = 0.0;
    double offsetValue3 = 0.0;
    double offsetGridHeading = 0.0;
    double offsetSog = 0.0;
    double offsetCmg = 0.0;
    double offsetValue4 = 0.0;
    double offsetScale1 = 1.0;
    double offsetScale2 = 1.0;
    double offsetScale3 = 1.0;
    // Answers getTime, getTimeTag and getDecodedTime alike.
    double time = 0.0;

    // Active line.
    qint32 lineId = 0;
    // Starts at -1, so that a cleared result does not point at section 0.
    qint32 sectionIndex = -1;
    QString lineName;
    double sectionBearing = 0.0;
    double sectionLength = 0.0;
    double nextWaypointX = 0.0;
    double nextWaypointY = 0.0;
    // Streamed whole, but only bit 0 is offered as an item.
    qint32 lineReversed = 0;

    double offsetMp = 0.0;
    double distanceAlongLine = 0.0;
    double distanceToStart = 0.0;
    double bearingToStart = 0.0;
    double lineValue1 = 0.0;
    double distanceToEnd = 0.0;
    double distanceToGo = 0.0;
    double distanceAcrossLine = 0.0;
    double timeToEnd = 0.0;
    double timeToEndOfSection = 0.0;
    bool lineFlag = false;
    qint32 lineValueInt = 0;
    // Streamed without a count, so another array size changes the stream layout and needs a new
    // stream version.
    std::array<double, 6> lineValues {};
};

} // namespace Tvl::Data
