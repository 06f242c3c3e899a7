#pragma once

#include <QPointF>
#include <QWidget>

class ProjectData;
class SliceBoxPlot;

// The "Slice Views" panel: the roll slice above, pitch and heading side by side below, all of
// the selected combination.
class PRHWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PRHWidget(QWidget *parent = nullptr);
    ~PRHWidget() override;

    // The slice types and their active looks again.
    void resetViews(int unused = 0);
    // Draws the combination in the three plots and replots them together.
    void setCombination(const ProjectData &project, int transducerId, int combinationIndex);
    void rescale();
    SliceBoxPlot *rollPlot() const { return m_roll; }
    SliceBoxPlot *pitchPlot() const { return m_pitch; }
    SliceBoxPlot *headingPlot() const { return m_heading; }

signals:
    void OnMouseMove(QPointF position);
    void OnMouseMove2D(QPointF position);

public slots:
    void showExternalMarkers(QPointF pos);
    void hideExternalMarkers();

private:
    SliceBoxPlot *m_roll = nullptr;
    SliceBoxPlot *m_pitch = nullptr;
    SliceBoxPlot *m_heading = nullptr;
};
