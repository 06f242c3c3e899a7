#pragma once

#include <QPointF>
#include <QWidget>

class ProjectData;
class SliceBoxPlot;

// The roll, pitch and heading slice plots of the selected combination, side by side.
class PRHWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PRHWidget(QWidget *parent = nullptr);
    ~PRHWidget() override;

    void showCombination(const ProjectData &project, int transducerId, int combinationIndex);
    SliceBoxPlot *rollPlot() const { return m_roll; }
    SliceBoxPlot *pitchPlot() const { return m_pitch; }
    SliceBoxPlot *headingPlot() const { return m_heading; }

signals:
    void OnMouseMove(QPointF pos);
    void OnMouseMove2D(QPointF pos);

public slots:
    void showExternalMarker(QPointF pos);
    void hideExternalMarker();

private:
    SliceBoxPlot *m_roll = nullptr;
    SliceBoxPlot *m_pitch = nullptr;
    SliceBoxPlot *m_heading = nullptr;
};
