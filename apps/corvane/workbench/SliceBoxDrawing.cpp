/*
 * Draws one angle's slice of a combination: the soundings of two raw files that fall inside a box,
 * as distance along the box's centre line against depth coordinate z. draw picks the outline and
 * centre line, sets box and axis, then has each file's pings filtered in parallel and joined into
 * one curve. The box, axis and transducer are shared by the worker threads, so they must be set
 * before collecting starts and stay unchanged until it ends.
 */
#include "workbench/SliceBoxDrawing.h"

#include "project/LinePair.h"
#include "project/MbeFile.h"
#include "project/ProjectData.h"

#include "mbecalc/ping/PingRecord.h"
#include "view/QCPCurveEx.h"
#include "view/TvlProfilePlot.h"

#include <QtConcurrent>

#include <cmath>

// Both lists grow together, so entry i of one still belongs to entry i of the other.
void appendSlicePoints(SlicePoints &accumulated, const SlicePoints &one)
{
    accumulated.first += one.first;
    accumulated.second += one.second;
}

SliceBoxDrawing::SliceBoxDrawing(
    const ProjectData *project, const CalCombi *combination, Tvl::View::TvlProfilePlot *plot)
    : m_project(project)
    , m_combination(combination)
    , m_plot(plot)
{
    // The roll pair's identifier is used for all three angles; pingPoints drops the pings of other
    // transducers.
    if (combination)
        m_transducer = combination->rollPair.nObservationID;
}

// The bearing is in degrees. Sine and cosine are worked out once here, as pingPoints needs them
// for each sounding.
void SliceBoxDrawing::setAxis(double originX, double originY, double bearing)
{
    constexpr double degPerRad = 57.29577951308232;
    m_originX = originX;
    m_originY = originY;
    m_bearing = bearing;
    m_sin = std::sin(bearing / degPerRad);
    m_cos = std::cos(bearing / degPerRad);
}

void SliceBoxDrawing::setBox(const Tvl::Math::PolyLine3D &outline)
{
    m_box.setPolygon(outline, true);
}

void SliceBoxDrawing::draw(int angleType, const QColor &first, const QColor &second, bool rescale, bool replot)
{
    if (!m_combination || !m_plot)
        return;
    // Any type other than 1 or 2 is treated as heading, here and for the centre line.
    const Tvl::Math::PolyLine3D &outline = angleType == 1 ? m_combination->rollOutline
        : angleType == 2                                 ? m_combination->pitchOutline
                                                         : m_combination->headingOutline;
    const Tvl::Math::PolyLine3D &centre = angleType == 1 ? m_combination->rollCentre
        : angleType == 2                                ? m_combination->pitchCentre
                                                        : m_combination->headingCentre;
    setBox(outline);
    // Without a centre line there is no axis; the return comes before the plot is cleared, so its
    // earlier curves remain.
    if (centre.count() == 0)
        return;
    const Tvl::Math::Point3D a = centre.at(0);
    const Tvl::Math::Point3D b = centre.at(centre.count() - 1);
    // The origin is the midpoint between the two ends, so distances are negative on one side of it
    // and positive on the other.
    setAxis((a.x + b.x) / 2.0, (a.y + b.y) / 2.0, a.bearingTo(b));
    m_plot->clearPlottables();
    const sLinePair &pair = m_combination->pair(angleType);
    drawRawFile(m_project ? m_project->file(pair.nFileA) : nullptr, first);
    drawRawFile(m_project ? m_project->file(pair.nFileB) : nullptr, second);
    if (rescale)
        m_plot->rescaleAxes(true);
    if (replot)
        m_plot->replot(QCustomPlot::rpRefreshHint);
}

void SliceBoxDrawing::drawRawFile(const MbeFile *file, const QColor &color)
{
    // The plot owns its plottables.
    auto *curve = new QCPCurveEx(m_plot->xAxis, m_plot->yAxis);
    curve->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssSquare, color, color, 4));
    curve->setPen(QPen(color));
    curve->setBrush(QBrush(color));
    curve->setLineStyle(QCPCurveEx::lsNone);
    curve->setSelectable(QCP::stNone);
    if (!file)
        return;
    const SlicePoints points = collectPoints(*file);
    if (!points.first.isEmpty())
        curve->setData(points.first, points.second);
}

namespace {

// The mapped function of the pool; it only reads the pings, the box and the axis.
struct PingMapper
{
    using result_type = SlicePoints;
    const SliceBoxDrawing *drawing;
    SlicePoints operator()(const Tvl::MbeCalc::PingRecord &ping) const { return drawing->pingPoints(ping); }
};

} // namespace

// Pings are mapped on several threads, but the reduction runs one call at a time and in ping
// order, so appendSlicePoints needs no lock. The call blocks until all is done, which keeps the
// pointer to this object valid.
SlicePoints SliceBoxDrawing::collectPoints(const MbeFile &file) const
{
    return QtConcurrent::blockingMappedReduced<SlicePoints>(file.pings, PingMapper { this }, appendSlicePoints,
        QtConcurrent::OrderedReduce | QtConcurrent::SequentialReduce);
}

SlicePoints SliceBoxDrawing::pingPoints(const Tvl::MbeCalc::PingRecord &ping) const
{
    SlicePoints points;
    if (ping.valid == 0 || ping.observationId != m_transducer)
        return points;
    for (const Tvl::MbeCalc::BeamEntry &beam : ping.beams) {
        if (!beam.isValidSounding())
            continue;
        const Tvl::Math::Point3D p = beam.footprintPosition();
        if (!m_box.containsPoint(p))
            continue;
        // Projects the offset from the origin onto the axis. With origin (100, 200) and bearing
        // 90, a sounding at (112, 200) gives 0 * 0 + 12 * 1 = 12; with bearing 0 the y offset
        // alone would count.
        points.first << (p.y - m_originY) * m_cos + (p.x - m_originX) * m_sin;
        points.second << p.z;
    }
    return points;
}
