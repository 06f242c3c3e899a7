#pragma once

// One bucket or grab angle with the cylinder length it came from.
struct BucketAngleResult
{
    double AbsoluteAngle = 0.0; // degrees, with the stick's pitch
    double RelativeAngle = 0.0; // degrees to the stick
    bool BelowMinimum = false; // the input was raised to its lower limit
    bool AboveMaximum = false; // lowered to its upper limit; both set: no geometry
    double LimitedCylinderLength = 0.0; // metres; 0 for the pitch sensor
};
