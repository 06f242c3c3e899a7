/*
 * Draws one combination's slice as a profile whose keys count from the middle of the slice line,
 * and converts between plot keys and plan positions in both directions. showCombination stores the
 * line for the current angle type, and both marker conversions read that stored line, so the angle
 * type has to be set before the combination is shown.
 */
#include "workbench/SliceBoxPlot.h"

#include "dialogs/DiaProfile.h"
#include "project/ProjectData.h"
#include "project/Transducer.h"
#include "workbench/SliceBoxDrawing.h"

#include "view/QCustomPlotMarker.h"

#include <cmath>

namespace {

const QColor inactive(240, 240, 240);

QString angleLabel(int type)
{
    switch (type) {
    case 1: return SliceBoxPlot::tr("Roll");
    case 2: return SliceBoxPlot::tr("Pitch");
    case 3: return SliceBoxPlot::tr("Heading");
    default: return QString();
    }
}

} // namespace

SliceBoxPlot::SliceBoxPlot(QWidget *parent)
    : Tvl::View::TvlProfilePlot(parent)
{
    setNotAntialiasedElements(QCP::aeScatters);
    m_marker = new Tvl::View::QCustomPlotMarker(this);
    m_marker->attachTo(this);
    m_marker->setType(Tvl::View::QCustomPlotMarker::VerticalLine, 0);
    m_marker->setPen(QPen(QBrush(Qt::black), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    m_marker->hideMarker();
    connect(this, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &SliceBoxPlot::onHandleMouseMove);
    setInteractionMode(0);
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    m_text = new QCPItemText(this);
    m_text->setText(tr("No Combinations"));
    m_text->position->setType(QCPItemPosition::ptAxisRectRatio);
    m_text->position->setCoords(0.5, 0.5);
    m_text->setPositionAlignment(Qt::AlignTop | Qt::AlignHCenter);
    setAxisColors(Qt::black, QColor(160, 160, 160));
}

SliceBoxPlot::~SliceBoxPlot() = default;

void SliceBoxPlot::setAngleType(int type, bool active)
{
    m_angleType = type;
    QColor colour = type == 1 ? QColor(255, 215, 0)
        : type == 2           ? QColor(244, 164, 96)
        : type == 3           ? QColor(240, 230, 140)
                              : QColor();
    // A label from showCombination may carry a transducer name, so only an empty one is filled
    // here.
    if (xAxis2->label().isEmpty())
        xAxis2->setLabel(angleLabel(type));
    if (!active)
        colour = inactive;
    xAxis2->setVisible(true);
    xAxis2->setTickLabels(false);
    yAxis2->setVisible(true);
    yAxis2->setTickLabels(false);
    setBackground(QBrush(colour, Qt::SolidPattern));
    // Only the surround takes the angle's colour; behind the data stays the same grey that an
    // inactive plot has all over.
    axisRect()->setBackground(QBrush(inactive, Qt::SolidPattern));
    replot(QCustomPlot::rpRefreshHint);
}

bool SliceBoxPlot::isShowingNoCombinations() const
{
    return m_text->visible();
}

void SliceBoxPlot::showCombination(const ProjectData &project, int transducerId, int combinationIndex)
{
    const CalCombi *combination = project.findCombination(transducerId, combinationIndex);
    m_text->setVisible(combination == nullptr);
    if (!combination) {
        // Without a combination the plot is emptied and replotted here; after a drawing the replot
        // is left to the caller.
        clearPlottables();
        replot(QCustomPlot::rpRefreshHint);
        return;
    }
    m_sliceLine = combination->line(m_angleType);
    QString label = angleLabel(m_angleType);
    const Transducer *transducer = project.findTransducer(transducerId);
    if (project.transducerCount() > 1 && transducer && !transducer->name.isEmpty())
        label += QStringLiteral(" - ") + transducer->name;
    xAxis2->setLabel(label);
    SliceBoxDrawing drawing(&project, combination, this);
    const sLinePair &pair = combination->pair(m_angleType);
    // Asked before drawing adds anything: only an empty plot requests a rescale, so a redraw does
    // not ask to change a range the user dragged or zoomed to.
    const bool rescale = plottableCount() == 0;
    drawing.draw(m_angleType, fileColor(pair.nFileA), fileColor(pair.nFileB), rescale, false);
}

void SliceBoxPlot::onHandleMouseMove(QPointF pos)
{
    m_marker->hideMarker();
    const Tvl::Math::Point3D p = m_sliceLine.pointAt(0.0, m_sliceLine.totalLength() / 2.0 + pos.x());
    emit OnMouseMove2D(QPointF(p.x, p.y));
}

void SliceBoxPlot::showExternalMarker(QPointF pos)
{
    if (m_sliceLine.segments().empty())
        return;
    double offset = 0.0;
    double along = 0.0;
    m_sliceLine.project(Tvl::Math::Point3D(pos.x(), pos.y()), offset, along, true);
    if (std::abs(offset) < 5.0)
        m_marker->setPosition(true, along - m_sliceLine.totalLength() / 2.0, 0.0);
    else
        m_marker->hideMarker();
}

void SliceBoxPlot::hideExternalMarker()
{
    m_marker->hideMarker();
}
