#pragma once

#include "math/PointInPolygon.h"

#include <QColor>
#include <QVector>

#include <utility>

class MbeFile;
class ProjectData;
struct CalCombi;

namespace Tvl::MbeCalc {
struct PingRecord;
} // namespace Tvl::MbeCalc

namespace Tvl::View {
class TvlProfilePlot;
} // namespace Tvl::View

// Keys along the slice and heights of the points of one set of pings.
using SlicePoints = std::pair<QVector<double>, QVector<double>>;

// Appends one ping's points to the collected ones.
void appendSlicePoints(SlicePoints &accumulated, const SlicePoints &one);

// Draws one combination's slice for one angle into a plot: the accepted footprints of both
// lines inside the slice box, along the slice against height. Lives for one drawing.
class SliceBoxDrawing
{
public:
    SliceBoxDrawing(const ProjectData *project, const CalCombi *combination, Tvl::View::TvlProfilePlot *plot);

    void draw(int angleType, const QColor &first, const QColor &second, bool rescale, bool replot);
    void drawRawFile(const MbeFile *file, const QColor &color);
    // Over the file's pings on the global pool, reduced in ping order.
    SlicePoints collectPoints(const MbeFile &file) const;
    SlicePoints pingPoints(const Tvl::MbeCalc::PingRecord &ping) const;

    // The axis the keys run along: the centre line's midpoint and first-to-last bearing.
    void setAxis(double originX, double originY, double bearing);
    void setBox(const Tvl::Math::PolyLine3D &outline);
    void setTransducer(int32_t transducer) { m_transducer = transducer; }

private:
    Tvl::Math::PointInPolygon m_box;
    double m_originX = 0.0;
    double m_originY = 0.0;
    double m_bearing = 0.0;
    double m_sin = 0.0;
    double m_cos = 1.0;
    int32_t m_transducer = 0;
    const ProjectData *m_project = nullptr;
    const CalCombi *m_combination = nullptr;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
};
