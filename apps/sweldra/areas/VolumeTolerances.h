#pragma once

// The tolerance bands of the volume computation, from the validation rules.
struct VolumeTolerances
{
    bool useUpper = false;
    double upper = 0.0;
    bool useLower = false;
    double lower = 0.0;
};
