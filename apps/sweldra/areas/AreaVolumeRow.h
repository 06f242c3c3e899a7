#pragma once

#include <QString>

#include <cstdint>

// The volumes of one area against the grid's reference layer.
struct AreaVolumeRow
{
    enum Status : int32_t
    {
        Inside = 1,
        OutsideUpper = 2,
        OutsideLower = 3
    };

    QString name;
    int32_t areaId = 0;
    double overdredgeVolume = 0.0;
    double underdredgeVolume = 0.0;
    double overdredgeArea = 0.0;
    double underdredgeArea = 0.0;
    // Cells with both a height and a reference.
    double filledArea = 0.0;
    double meanHeight = 0.0;
    double meanReference = 0.0;
    // Of the area's polygon.
    double totalArea = 0.0;
    int32_t status = Inside;
    bool upperUsed = false;
    bool lowerUsed = false;
    double aboveUpper = 0.0;
    double aboveLower = 0.0;
    double belowLower = 0.0;

    // At most 100; 0 without a total area.
    double filledPercent() const;
    double meanDifference() const { return meanHeight - meanReference; }
};
