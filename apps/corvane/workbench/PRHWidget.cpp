#include "workbench/PRHWidget.h"

#include "workbench/SliceBoxPlot.h"

#include <QHBoxLayout>

PRHWidget::PRHWidget(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const struct
    {
        SliceBoxPlot **plot;
        const char *name;
        int type;
    } plots[] = { { &m_roll, "widgetRoll", 1 }, { &m_pitch, "widgetPitch", 2 }, { &m_heading, "widgetHeading", 3 } };
    for (const auto &p : plots) {
        *p.plot = new SliceBoxPlot(this);
        (*p.plot)->setObjectName(QString::fromLatin1(p.name));
        (*p.plot)->setAngleType(p.type, true);
        layout->addWidget(*p.plot);
        connect(*p.plot, &Tvl::View::TvlProfilePlot::OnMouseMove, this, &PRHWidget::OnMouseMove);
        connect(*p.plot, &SliceBoxPlot::OnMouseMove2D, this, &PRHWidget::OnMouseMove2D);
    }
}

PRHWidget::~PRHWidget() = default;

void PRHWidget::showCombination(const ProjectData &project, int transducerId, int combinationIndex)
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->showCombination(project, transducerId, combinationIndex);
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->replot(QCustomPlot::rpRefreshHint);
}

void PRHWidget::showExternalMarker(QPointF pos)
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->showExternalMarker(pos);
}

void PRHWidget::hideExternalMarker()
{
    for (SliceBoxPlot *plot : { m_roll, m_pitch, m_heading })
        plot->hideExternalMarker();
}
