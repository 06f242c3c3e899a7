#include "shell/CoordinateSelfTest.h"

#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"

#include <cstdio>

QString CoordinateSelfTest::line()
{
    Tvl::Math::Point3D p(5.12345678, 52.12345678, 50.123);
    if (auto transform = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 28992)) {
        // Heights pass through: the check is of the plane position.
        const double z = p.z;
        transform->transform(p);
        p.z = z;
    }
    return QString::asprintf(
        "(TRAVO y = 52.12345678, x = 5.12345678,50.123) -> (%f,%f,%f) SHOULD BE: "
        "136937.9355,459504.1095,6.8337\n",
        p.x, p.y, p.z);
}

void CoordinateSelfTest::write()
{
    std::fputs(line().toLatin1().constData(), stdout);
    std::fflush(stdout);
}
