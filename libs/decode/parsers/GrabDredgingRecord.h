#pragma once

#include <QMap>
#include <QString>
#include <QVariant>
#include <QtGlobal>

namespace Tvl::Decode {

// The crane geometry and grab state that the grab-dredging driver computes; each field is
// named as the key it travels under in the "$ZEDAVIZ" sentence.
struct GrabDredgingRecord
{
    double WireLengthFront = 0.0;
    double WireLengthBack = 0.0;
    // The keys keep the driver's spelling.
    double WireLengthCorrecionFront = 0.0;
    double WireLengthCorrecionBack = 0.0;
    double BoomAngle = 0.0;
    double GrabAngle = 0.0;
    double USBZ = 0.0;
    double LSBZ = 0.0;
    double ShellPivotFwX = 0.0;
    double ShellPivotBwX = 0.0;
    double ShellTipBwX = 0.0;
    double ShellTipBwZ = 0.0;
    double ShellTipFwX = 0.0;
    double ShellTipFwZ = 0.0;
    double TopWireRefX = 0.0;
    qint32 BucketState = 0;
    qint32 ActHoistWire = 1;
    qint32 ActiveBucketIndex = 0;
    qint32 BucketOrientation = 0;
    double WireDiffUSB = 0.0;
    double UpdateTime = 0.0;

    GrabDredgingRecord() = default;
    explicit GrabDredgingRecord(const QMap<QString, QVariant> &values);

    void clear();
    // All 21 keys, ordered by key.
    QMap<QString, QVariant> toValueMap() const;
    // False without "WireLengthFront"; the record is cleared first, and a missing key gives 0.
    bool fromValueMap(const QMap<QString, QVariant> &values);
};

} // namespace Tvl::Decode
