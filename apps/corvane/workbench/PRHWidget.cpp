/*
 * Builds three slice plots inside nested splitters and drives them as one. A combination, a
 * rescale or a marker position given to the panel goes to each plot, and the mouse signals of each
 * plot leave through the panel's own signals. The constructor creates all three plots before
 * anything uses them, and the other methods use their pointers without a null check.
 */
#include "workbench/PRHWidget.h"

#include "workbench/SliceBoxPlot.h"

#include <QFrame>
#include <QGridLayout>
#include <QSplitter>

namespace {

// A frame holding one plot in its grid.
QFrame *framed(QWidget *parent, const char *frameName, const char *layoutName, QFrame::Shape shape,
    SliceBoxPlot *&plot, const char *plotName)
{
    // A frame created with a splitter as its parent is added to that splitter by Qt, without an
    // addWidget call. The order of the framed calls is therefore the order on screen.
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Raised);
    auto *grid = new QGridLayout(frame);
    grid->setObjectName(QString::fromLatin1(layoutName));
    plot = new SliceBoxPlot(frame);
    plot->setObjectName(QString::fromLatin1(plotName));
    grid->addWidget(plot, 0, 0);
    return frame;
}

} // namespace

PRHWidget::PRHWidget(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PRHWidget"));
    setWindowTitle(tr("Form"));
    setAccessibleDescription(tr("Slice Views"));
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto *splitter = new QSplitter(Qt::Vertical, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    framed(splitter, "frameRoll", "gridLayout_6", QFrame::Box, m_roll, "widgetRoll");
    // Created after the roll frame, so it takes the place below it in the vertical splitter.
    auto *lower = new QFrame(splitter);
    lower->setObjectName(QStringLiteral("framePH"));
    lower->setFrameShape(QFrame::Box);
    lower->setFrameShadow(QFrame::Raised);
    auto *lowerGrid = new QGridLayout(lower);
    lowerGrid->setObjectName(QStringLiteral("gridLayout_3"));
    lowerGrid->setHorizontalSpacing(0);
    lowerGrid->setContentsMargins(0, 0, 0, 0);
    auto *sideBySide = new QSplitter(Qt::Horizontal, lower);
    sideBySide->setObjectName(QStringLiteral("splitterPH"));
    framed(sideBySide, "framePitch", "gridLayout_7", QFrame::StyledPanel, m_pitch, "widgetPitch");
    framed(sideBySide, "frameHeading", "gridLayout_8", QFrame::StyledPanel, m_heading, "widgetHeading");
    lowerGrid->addWidget(sideBySide, 0, 0);
    grid->addWidget(splitter, 0, 0);
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading }) {
        // Signal to signal: a listener connects once to the panel and hears all three plots, but
        // is not told which one the mouse is over.
        connect(plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &PRHWidget::OnMouseMove);
        connect(plot, &SliceBoxPlot::OnMouseMove2D, this, &PRHWidget::OnMouseMove2D);
    }
    // Must come last, as it uses all three plot pointers.
    resetViews();
}

PRHWidget::~PRHWidget() = default;

void PRHWidget::resetViews(int)
{
    // The numbers are the same angle codes as in the combination: 1 roll, 2 pitch, 3 heading.
    m_heading->setAngleType(3, true);
    m_roll->setAngleType(1, true);
    m_pitch->setAngleType(2, true);
}

void PRHWidget::setCombination(const ProjectData &project, int transducerId, int combinationIndex)
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->showCombination(project, transducerId, combinationIndex);
    // A second pass, so that no replot is requested until all three plots have been given the new
    // combination.
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->replot(QCustomPlot::rpRefreshHint);
}

void PRHWidget::rescale()
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->zoomAllWithMargin(5);
}

// Passes the position on unchanged to all three plots, including the one it may have come from.
void PRHWidget::showExternalMarkers(QPointF pos)
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->showExternalMarker(pos);
}

void PRHWidget::hideExternalMarkers()
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->hideExternalMarker();
}
