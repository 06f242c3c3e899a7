#pragma once

// The flow-meter values averaged at one end position of the cylinder.
struct FlowCalibrationPoint
{
    double StartTime = 0.0; // clock seconds since 1970
    double Period = 0.0; // s from the start to the last value
    double Mean = 0.0;
    double StdDev = 0.0; // sample standard deviation
    int Count = 0;
    bool IsOpen = false; // open or longest; else closed or shortest
};
