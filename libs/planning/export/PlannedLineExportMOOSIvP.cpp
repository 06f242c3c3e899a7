/*
 * Turns a list of planned lines into the text of a MOOS-IvP behaviour file. exportLines drives the
 * work: localRoute checks and converts the geometry, behaviourLines lays out the text, and the
 * result is written as UTF-8. Coordinates go from the survey grid to WGS 84 and from there to the
 * chosen waypoint system, and end up as metres relative to one reference point. setSettings has to
 * run first, because it supplies the file name, the transform and the MOOS options that the later
 * steps read.
 */
#include "planning/export/PlannedLineExportMOOSIvP.h"

#include "geodesy/GeoTransform.h"
#include "geodesy/UtmZone.h"
#include "math/ScalarMath.h"
#include "planning/OwnTextFile.h"
#include "planning/TextFields.h"
#include "planning/lines/PlannedLineList.h"

#include <QFileInfo>

namespace Tvl::Planning {

namespace {

// Gives x before y with two decimals, the resolution localRoute rounds to; x 12.5 and y -3 become
// "12.50,-3.00".
QString pointText(const Math::Point3D &p)
{
    return fixedText(p.x, 2) + QLatin1Char(',') + fixedText(p.y, 2);
}

// Only used in the plan name. A value outside the three cases gives an empty tag, while localRoute
// handles such a value like AutoUTM.
QString coordinateTag(int coordinateCRS)
{
    switch (coordinateCRS) {
    case MOOSBhvSettings::NoCoorConv:
        return QStringLiteral("NoCoorConv");
    case MOOSBhvSettings::AutoUTM:
        return QStringLiteral("AutoUTM");
    case MOOSBhvSettings::LocalTrueGrid:
        return QStringLiteral("LocalTrueGrid");
    default:
        return QString();
    }
}

} // namespace

QString PlannedLineExportMOOSIvP::name() const
{
    return QStringLiteral("MOOS IvP Behaviour File");
}

QString PlannedLineExportMOOSIvP::fileFilter(bool withDescription) const
{
    return withDescription ? QStringLiteral("MOOS IvP Behaviour File(*.bhv)")
                           : QStringLiteral("*.bhv");
}

bool PlannedLineExportMOOSIvP::setSettings(
    const Math::CRSDef &crs, const PlannedLineExportSettings &settings)
{
    // The base keeps the settings copy and builds the transform between WGS 84 and the survey
    // grid, which localRoute needs through toGeographic and sharedTransform.
    PlannedLineRouteExporter::setSettings(crs, settings);
    m_moos.fromMap(settings.specificSettings);
    return true;
}

// The base declares this pure virtual, so the class needs an override to be instantiable; the
// exportLines of this class never calls it.
QString PlannedLineExportMOOSIvP::routeText(const Math::PolyLine3D &, const Math::PolyLine3D &)
{
    // The file is written by exportLines, which needs the lines themselves.
    return QString();
}

// Fills the route with a reference in longitude and latitude and with waypoints in local metres.
// On failure it sets m_error and returns false, and the route may then hold the reference without
// any waypoints, so callers must not use it.
bool PlannedLineExportMOOSIvP::localRoute(const PlannedLineList &lines, LocalRoute &route)
{
    route = LocalRoute();
    // The count is tested first, so lineAt(0) is not reached for an empty list. The first line
    // must have a vertex because the reference point may be taken from it.
    if (lines.count() == 0 || lines.lineAt(0)->geometry().toPolyLine(false).count() == 0) {
        m_error = QStringLiteral("There is no first line with vertices to export");
        return false;
    }
    // A trial conversion of each line on its own, so that the error can name the line; the
    // converted copies are dropped. It also fails when setSettings has not created a transform, so
    // the code below can rely on having one.
    for (int k = 0; k < lines.count(); ++k) {
        Math::PolyLine3D vertices = lines.lineAt(k)->geometry().toPolyLine(false);
        if (!toGeographic(vertices)) {
            m_error = QStringLiteral("The line %1 could not be converted to WGS 84")
                          .arg(lines.lineAt(k)->name());
            return false;
        }
    }

    // The reference is the first vertex of the first line's own geometry, not the first point of
    // the built route. The loop above has already converted this same vertex once.
    if (m_moos.RefPointSameAsfirstWayPoint) {
        Math::PolyLine3D first;
        first.addPoint(lines.lineAt(0)->geometry().toPolyLine(false).at(0));
        toGeographic(first);
        route.reference = first.at(0);
    } else {
        // Longitude goes into x and latitude into y, the same order that toGeographic leaves in a
        // point.
        route.reference = Math::Point3D(m_moos.RefPosLongitude, m_moos.RefPosLatitude, 0.0);
    }

    // Whichever branch is taken, output converts from WGS 84 to the waypoint system, so the loop
    // at the end needs no cases of its own.
    std::shared_ptr<GDALWrapper::GeoTransform> output;
    bool withOffset = true;
    if (m_moos.coordinateCRS == MOOSBhvSettings::NoCoorConv) {
        // The shared transform leads back to the survey grid, so the waypoints return to grid
        // coordinates and are only shifted by the reference.
        output = sharedTransform();
    } else if (m_moos.coordinateCRS == MOOSBhvSettings::LocalTrueGrid) {
        // An orthographic projection centred on the reference maps that point to 0,0. The results
        // are therefore already relative to it, and withOffset is switched off below.
        const QString proj4 = QStringLiteral("+ellps=WGS84 +lat_0=")
            + QString::number(route.reference.y, 'f', 12) + QStringLiteral(" +lon_0=")
            + QString::number(route.reference.x, 'f', 12)
            + QStringLiteral(" +nodefs +proj=ortho +towgs84=0,0,0 +x_0=0 +y_0=0 +units=m");
        output = std::make_shared<GDALWrapper::GeoTransform>(
            Math::CRSDef::wgs84(), Math::CRSDef::fromProj4(proj4), 1);
        withOffset = false;
    } else {
        // The zone is picked once, from the reference, so that all waypoints share one grid even
        // if the route crosses a zone border. The function takes latitude first, hence y before x.
        const int epsg = GDALWrapper::utmEpsgForPosition(route.reference.y, route.reference.x);
        output = std::make_shared<GDALWrapper::GeoTransform>(
            Math::CRSDef::wgs84(), Math::CRSDef(epsg), 1);
    }

    Math::Point3D offset;
    if (withOffset) {
        // The point starts as longitude and latitude and is converted in place, so after the
        // transform it holds the reference in the waypoint system.
        offset = route.reference;
        if (!output->transform(offset)) {
            m_error = QStringLiteral("The reference point could not be converted");
            return false;
        }
    }

    // buildRoute delivers survey grid coordinates, while output expects WGS 84, so this conversion
    // has to come before the loop.
    Math::PolyLine3D waypoints = buildRoute(lines);
    toGeographic(waypoints);
    for (Math::Point3D &p : waypoints.points()) {
        if (!output->transform(p)) {
            m_error = QStringLiteral("A waypoint could not be converted to the waypoint CRS");
            return false;
        }
        // The offset is taken off before rounding: an easting of 500123.456 with an offset of
        // 500000 becomes 123.46. Height is shifted but not rounded, and it does not appear in the
        // file.
        p.x = Math::round(p.x - offset.x, 2);
        p.y = Math::round(p.y - offset.y, 2);
        p.z -= offset.z;
    }
    route.waypoints = waypoints;
    return true;
}

// A first line named L1 with AutoUTM gives "Tarvelin-L1-AutoUTM". An empty list leaves the middle
// part empty.
QString PlannedLineExportMOOSIvP::linePlanName(const PlannedLineList &lines) const
{
    const QString first = lines.count() > 0 ? lines.lineAt(0)->name() : QString();
    return QStringLiteral("Tarvelin-") + first + QLatin1Char('-')
        + coordinateTag(m_moos.coordinateCRS);
}

// Builds the file line by line without line ends. The two behaviours hand over through RETURN: the
// survey runs while DEPLOY is true and RETURN is false, and its end flag sets RETURN to true,
// which enables the return behaviour. That one's end flags set both variables back to false and
// report the mission complete, so the flag names must stay the same in both blocks.
QStringList PlannedLineExportMOOSIvP::behaviourLines(
    const LocalRoute &route, const QString &planName, const QDateTime &utc) const
{
    const QString rule = QStringLiteral("//") + QString(46, QLatin1Char('-'));
    QStringList points;
    for (const Math::Point3D &p : route.waypoints.points())
        points << pointText(p);
    // The return point is in the same local metres as the waypoints. With no waypoints, or with
    // any other end action, it keeps its default-constructed value.
    Math::Point3D end;
    if (route.waypoints.count() > 0) {
        if (m_moos.missionEndAction == MOOSBhvSettings::ReturnToFirst)
            end = route.waypoints.at(0);
        else if (m_moos.missionEndAction == MOOSBhvSettings::EndAtLast)
            end = route.waypoints.at(route.waypoints.count() - 1);
    }
    // Speed, capture radius and slip radius are formatted once because both behaviours use the
    // same values.
    const QString speed = QStringLiteral("  speed = ") + fixedText(m_moos.Speed, 2);
    const QString capture
        = QStringLiteral("  capture_radius = ") + fixedText(m_moos.CaptureRadius, 2);
    const QString slip = QStringLiteral("  slip_radius = ") + fixedText(m_moos.SlipRadius, 2);

    return QStringList {
        QStringLiteral("// File: ") + QFileInfo(m_settings.fileName).fileName(),
        QStringLiteral("// Project Name: MOOS-IvP"),
        QStringLiteral("// Line Plan Name: ") + planName,
        QStringLiteral("// Date+Time: ") + utc.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")),
        QStringLiteral("// LatOrigin =  ") + QString::number(route.reference.y, 'f', 10),
        QStringLiteral("// LongOrigin =  ") + QString::number(route.reference.x, 'f', 10),
        QString(),
        rule,
        QString(),
        QStringLiteral("\tinitialize   DEPLOY = false"),
        QStringLiteral("\tinitialize   RETURN = false"),
        QString(),
        rule,
        QStringLiteral("Behavior = BHV_Waypoint"),
        QStringLiteral("{"),
        QStringLiteral("  name = waypt_survey"),
        QStringLiteral("  pwt = 100"),
        QStringLiteral("  condition = RETURN = false"),
        QStringLiteral("  condition = DEPLOY = true"),
        QStringLiteral("  endflag = RETURN = true"),
        QString(),
        QStringLiteral("  idleflag = WPTING = idle"),
        QStringLiteral("  runflag = WPTING = running"),
        QStringLiteral("  endflag = WPTING = end"),
        QStringLiteral("  inactiveflag = WPTING = inactive"),
        QString(),
        QStringLiteral("  updates = WPT_UPDATE"),
        QStringLiteral("  perpetual = false"),
        QStringLiteral("  templating = clone"),
        QStringLiteral("  lead = ") + fixedText(m_moos.Lead, 2),
        QStringLiteral("  lead_damper = ") + fixedText(m_moos.LeadDamper, 2),
        QStringLiteral("  lead_to_start = true"),
        speed,
        QStringLiteral("  capture_line = true"),
        capture,
        slip,
        QStringLiteral("  efficiency_measure = all"),
        QString(),
        QStringLiteral("  points = ") + points.join(QStringLiteral(" : ")),
        QStringLiteral("  repeat = 0"),
        QString(),
        QStringLiteral("  visual_hints = nextpt_color = yellow"),
        QStringLiteral("  visual_hints = nextpt_vertex_size = 8"),
        QStringLiteral("  visual_hints = nextpt_lcolor = gray70"),
        QStringLiteral("  visual_hints = vertex_color = dodger_blue, edge_color = white"),
        QStringLiteral("  visual_hints = vertex_size = 5, edge_size = 1"),
        QStringLiteral("}"),
        QStringLiteral("//") + QString(41, QLatin1Char('-')),
        QStringLiteral("Behavior = BHV_Waypoint"),
        QStringLiteral("{"),
        QStringLiteral("  name = waypt_return"),
        QStringLiteral("  pwt = 100"),
        QStringLiteral("  condition = RETURN = true"),
        QStringLiteral("  condition = DEPLOY = true"),
        QStringLiteral("  perpetual = true"),
        QStringLiteral("  updates = RETURN_UPDATE"),
        QStringLiteral("  endflag = RETURN = false"),
        QStringLiteral("  endflag = DEPLOY = false"),
        QStringLiteral("  endflag = MISSION = complete"),
        QString(),
        speed,
        capture,
        slip,
        QStringLiteral("  points = ") + pointText(end),
        QStringLiteral("}"),
    };
}

bool PlannedLineExportMOOSIvP::exportLines(const PlannedLineList &lines)
{
    LocalRoute route;
    if (!localRoute(lines, route))
        return false;
    // The time is passed in as UTC, so behaviourLines does not read the clock itself.
    const QStringList text
        = behaviourLines(route, linePlanName(lines), QDateTime::currentDateTimeUtc());
    // The join only puts line ends between entries; the one appended closes the last line.
    return writeUtf8File(
        m_settings.fileName, text.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), &m_error);
}

} // namespace Tvl::Planning
