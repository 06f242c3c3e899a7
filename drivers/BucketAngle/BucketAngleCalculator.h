#pragma once

#include "BucketAngleResult.h"
#include "BucketAngleSetup.h"

// Turns a pitch or cylinder measurement into the angle of the bucket or grab of one shape.
class BucketAngleCalculator
{
public:
    // Takes the shape and the sensor type; the fixed stick angles are worked out again only
    // when the shape index changes.
    void setShape(const BucketAngleSetup &setup, int shapeIndex);
    // Pitch of the link D-E in degrees for the pitch sensor, else the cylinder length in metres.
    BucketAngleResult compute(double stickPitch, double sensorValue) const;

    double angleFEG() const { return m_feg; }
    double angleAEF() const { return m_aef; }

private:
    void solveLinkage(double stickPitch, double aed, BucketAngleResult &result) const;
    double limitCylinder(double length, BucketAngleResult &result) const;

    ShapeParameters m_shape;
    int m_shapeIndex = -1;
    int m_type = 0;
    double m_feg = 0.0;
    double m_aef = 0.0;
};
