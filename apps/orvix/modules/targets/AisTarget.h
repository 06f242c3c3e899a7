#pragma once

#include "data/raw/TargetReports.h"
#include "math/Point3D.h"

#include <QtGlobal>

// What is known of one AIS target: its last static and dynamic reports and where it lies in
// the survey's projection.
struct AisTarget
{
    Tvl::Data::TargetStatic staticPart;
    Tvl::Data::TargetPosition dynamicPart;
    // x, y in the projection; z 1 when the last transformation succeeded, else 0.
    Tvl::Math::Point3D projectedAntenna;
    // The middle of the hull, the antenna when no correction applies.
    Tvl::Math::Point3D reference;

    // All fields zero except both ids, navigation status 15 and the "not available" marks.
    static AisTarget made(quint32 id);
    // The later of the static and the dynamic time.
    double latestTime() const;
};
