#pragma once

#include "math/PolyLine3D.h"

#include <QtGlobal>

#include <vector>

// Gives the outlines of the geo-locators, in collection order, to the area rule.
class IAreaSource
{
public:
    struct Area
    {
        qint32 id = 0;
        Tvl::Math::PolyLine3D outline;
    };

    virtual ~IAreaSource();
    // A consistent copy, taken under the collection's lock.
    virtual std::vector<Area> areas() const = 0;
};
