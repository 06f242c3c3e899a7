/*
 * Builds beams in memory for the slice tests, together with the pointer list that the slice
 * classes take. The pointers refer into the beams vector, so growing that vector or copying the
 * fixture leaves them aimed at other storage, and they must then be filled again.
 */
#pragma once

#include "data/results/PingBeam.h"
#include "math/PolyLine3D.h"

#include <initializer_list>
#include <memory>
#include <vector>

// Footprints on the line y = 0.5 of the default inspection area, whose slice
// centre is (0, 0.5) with heading 0: profile x is the easting.
struct SliceFixture
{
    struct Point
    {
        int fileId;
        double x;
        double height;
        quint8 flags;
    };

    explicit SliceFixture(std::initializer_list<Point> points)
        : beams(points.size())
    {
        size_t i = 0;
        for (const Point &p : points) {
            Tvl::Data::PingBeam &beam = beams[i++];
            beam.fileId = p.fileId;
            beam.easting = p.x;
            beam.northing = 0.5;
            beam.height = p.height;
            beam.flags = p.flags;
        }
        for (const Tvl::Data::PingBeam &beam : beams)
            pointers.push_back(&beam);
    }

    // Lists the four corners in order round the rectangle, without repeating the first, so callers
    // get an open ring of four vertices.
    static Tvl::Math::PolyLine3D box(double x1, double z1, double x2, double z2)
    {
        Tvl::Math::PolyLine3D line;
        line.addPoint(Tvl::Math::Point3D(x1, z1));
        line.addPoint(Tvl::Math::Point3D(x2, z1));
        line.addPoint(Tvl::Math::Point3D(x2, z2));
        line.addPoint(Tvl::Math::Point3D(x1, z2));
        return line;
    }

    std::vector<Tvl::Data::PingBeam> beams;
    Tvl::Data::FootprintPCollection_t pointers;
};
