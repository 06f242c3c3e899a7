#pragma once

#include "math/OrientedBox2D.h"

#include <QString>

#include <cstdint>

// What the validation tiles are made from.
struct ValidationRectangleCreationOptions
{
    Tvl::Math::OrientedBox2D templateArea;
    bool splitEnabled = true;
    int32_t pointCountLimit = 3000000;
    QString projectName;
};
