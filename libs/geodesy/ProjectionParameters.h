#pragma once

#include "geodesy/Proj4ParameterMap.h"

#include <QString>

#include <cstdint>

namespace Tvl {
namespace GDALWrapper {

// The projection part of a PROJ.4 definition: which projection and its numeric parameters.
class ProjectionParameters
{
public:
    ProjectionParameters() = default;

    void reset();
    void assign(const ProjectionParameters &other);
    void setProjection(const QString &id);
    bool isUtm() const;

    static double centralMeridianForZone(uint32_t zone);
    // Sets the record for a UTM zone; returns its central meridian.
    double setUtm(uint32_t zone, bool south);

    // The projection part as PROJ.4 text, beginning with a blank; empty for an unknown
    // projection.
    QString toProj4() const;
    // Takes over what a parsed definition names; without "proj" nothing changes.
    void fromProj4(const Proj4ParameterMap &parameters);

    // "lat_ts" as written: the one the definition gave or that was set, else the latitude of
    // origin (a polar stereographic system given by its scale at the pole has none).
    double latitudeOfTrueScale() const;
    void setLatitudeOfTrueScale(double degrees);

    QString projection;
    uint32_t zone = 0;
    bool south = false;
    double falseEasting = 0.0; // x_0
    double falseNorthing = 0.0; // y_0
    double latitudeOfOrigin = 0.0; // lat_0
    double standardParallel1 = 0.0; // lat_1, or lat_ts for projections that take it
    double standardParallel2 = 0.0; // lat_2
    double centralMeridian = 0.0; // lon_0, or lonc for projections that take it
    double reserved = 0.0;
    double gamma = 0.0;
    double alpha = 0.0;
    double scaleFactor = 0.0; // k_0; 0 when the definition gave none
    bool trueScaleGiven = false; // standardParallel1 holds a "lat_ts" that was given
};

} // namespace GDALWrapper
} // namespace Tvl
