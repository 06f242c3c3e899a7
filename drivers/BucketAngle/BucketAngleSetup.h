#pragma once

#include "ShapeParameters.h"

#include <QList>
#include <QVariantMap>

// The set-up of one bucket-angle device: the sensor, the shapes of the bucket or grab and
// the automatic re-zeroing of the flow meter. Kept in the device's settings map.
struct BucketAngleSetup
{
    enum SensorType
    {
        AbsolutePitch = 0,
        CylinderDistanceBucket = 1,
        CylinderFlowBucket = 2,
        CylinderFlowGrab = 3,
        CylinderFlowDistanceOnly = 4,
    };

    int Type = AbsolutePitch;
    // An observation id, or minus the id of a motion system whose pitch is used.
    int InputID = 0;
    int ShapeSelObsID = 0; // observation of the shape number in use (from 1); 0: none
    int StickObjectID = 0; // vehicle carrying the bucket or grab
    QList<ShapeParameters> shapes { ShapeParameters() };
    bool FlowCalMinActive = true;
    bool FlowCalMaxActive = true;
    double DistanceThreshold = 0.02; // m from an end length
    double SteadyPeriod = 1.0; // s
    double MaxFluctuation = 2.0; // m

    void reset() { *this = BucketAngleSetup(); }
    // False, with the defaults, without "Type". Never leaves the shape list empty.
    bool fromMap(const QVariantMap &map);
    QVariantMap toMap() const;

    int shapeCount() const { return shapes.size(); }
    // A default shape for an index outside the list.
    ShapeParameters shapeParameters(int index) const;
    bool isFlowType() const;

    bool operator==(const BucketAngleSetup &other) const;
};
