#include "viewers/PositionStatistics.h"

#include "math/Bearings.h"
#include "math/IGeoTransform.h"
#include "util/TimeConversion.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

double smallestStep(std::vector<double> values, double threshold)
{
    std::sort(values.begin(), values.end());
    double smallest = 0.0;
    for (std::size_t i = 1; i < values.size(); ++i) {
        const double step = values[i] - values[i - 1];
        if (step > threshold && (smallest == 0.0 || step < smallest))
            smallest = step;
    }
    return smallest;
}

double mean(const std::vector<double> &values)
{
    double m = 0.0;
    double s = 0.0;
    Tvl::Math::meanAndStdDev(m, s, values);
    return m;
}

} // namespace

std::array<double, 3> PositionStatistics::estimateResolution(
    const std::vector<Tvl::Math::Point3D> &geographic, Tvl::Math::IGeoTransform &toProject)
{
    if (geographic.size() < 2)
        return { 0.0, 0.0, 0.0 };
    std::vector<double> longitudes, latitudes, heights;
    for (const Tvl::Math::Point3D &p : geographic) {
        longitudes.push_back(p.x);
        latitudes.push_back(p.y);
        heights.push_back(p.z);
    }
    const double longitudeStep = smallestStep(longitudes, 1e-9);
    const double latitudeStep = smallestStep(latitudes, 1e-9);
    const double heightStep = smallestStep(heights, 1e-4);
    Tvl::Math::Point3D m(mean(longitudes), mean(latitudes), mean(heights));
    Tvl::Math::Point3D stepped = m + Tvl::Math::Point3D(longitudeStep, latitudeStep, 0.0);
    toProject.transform(m);
    toProject.transform(stepped);
    return { std::abs(stepped.x - m.x), std::abs(stepped.y - m.y), heightStep };
}

bool PositionStatistics::isCoarse(const std::array<double, 3> &resolution)
{
    return std::any_of(resolution.begin(), resolution.end(), [](double r) { return r > coarseResolution; });
}

QStringList PositionStatistics::summaryLines(const QString &systemText, const PositionSample &sample,
    const PositionTarget &target, const std::array<double, 3> &resolution)
{
    std::vector<double> e, n, h;
    for (const Tvl::Math::Point3D &p : sample.projected) {
        e.push_back(p.x);
        n.push_back(p.y);
        h.push_back(p.z);
    }
    double me = 0.0, se = 0.0, mn = 0.0, sn = 0.0, mh = 0.0, sh = 0.0;
    Tvl::Math::meanAndStdDev(me, se, e);
    Tvl::Math::meanAndStdDev(mn, sn, n);
    Tvl::Math::meanAndStdDev(mh, sh, h);
    const double big = std::numeric_limits<double>::max();
    double minE = big, minN = big, minH = big, maxE = -big, maxN = -big, maxH = -big;
    for (std::size_t i = 0; i < e.size(); ++i) {
        minE = std::min(minE, e[i]);
        minN = std::min(minN, n[i]);
        minH = std::min(minH, h[i]);
        maxE = std::max(maxE, e[i]);
        maxN = std::max(maxN, n[i]);
        maxH = std::max(maxH, h[i]);
    }
    const double I = target.instrumentHeight;
    const double duration = sample.lastTime == -big ? 0.0 : sample.lastTime - sample.firstTime;
    QStringList lines;
    lines << QStringLiteral("Positioning System:") + systemText;
    lines << QString::asprintf("Position Count = %d", int(sample.projected.size()));
    lines << QStringLiteral("Logging Time = ")
            + Tvl::Util::qDateTimeFromSeconds(sample.firstTime).toString(Qt::TextDate) + ", "
            + QString::number(duration, 'f', 0) + " seconds";
    lines << QString::asprintf(
        "Mean Easting = %.3f, Northing = %.3f, Ant Height = %.3f, Height = %.3f", me, mn, mh, mh - I);
    lines << QString::asprintf("Minimum Easting = %.3f, Northing = %.3f, Ant Height = %.3f, Height = %.3f",
        minE, minN, minH, minH - I);
    lines << QString::asprintf("Maximum Easting = %.3f, Northing = %.3f, Ant Height = %.3f, Height = %.3f",
        maxE, maxN, maxH, maxH - I);
    lines << QString::asprintf("Standard Deviation Easting = %.3f, Northing = %.3f, Height = %.3f", se, sn, sh);
    lines << QString::asprintf("Estimated Resolution Easting = %.6f, Northing = %.6f, Height = %.4f",
        resolution[0], resolution[1], resolution[2]);
    lines << QString::asprintf("C-O dEasting = %.3f, dNorthing = %.3f, dHeight = %.3f",
        target.easting - me, target.northing - mn, target.height - (mh - I));
    return lines;
}

std::vector<std::pair<double, double>> PositionStatistics::horizontalScatter(
    const PositionSample &sample, const PositionTarget &target)
{
    std::vector<std::pair<double, double>> points;
    for (const Tvl::Math::Point3D &p : sample.projected)
        points.emplace_back(p.x - target.easting, p.y - target.northing);
    return points;
}

std::vector<std::pair<double, double>> PositionStatistics::verticalScatter(
    const PositionSample &sample, const PositionTarget &target)
{
    std::vector<std::pair<double, double>> points;
    for (const Tvl::Math::Point3D &p : sample.projected) {
        const double de = target.easting - p.x;
        const double dn = target.northing - p.y;
        const double distance = std::sqrt(de * de + dn * dn);
        points.emplace_back(de < 0.0 ? -distance : distance,
            target.height - (p.z - target.instrumentHeight));
    }
    return points;
}
