#pragma once

#include "math/StationedLine.h"
#include "view/TvlProfilePlot.h"

#include <QPointF>

class ProjectData;
class QCPItemText;

namespace Tvl::View {
class QCustomPlotMarker;
} // namespace Tvl::View

// The side view of one combination for one angle: the footprints of both lines inside the
// slice box, distance along the slice against height, one colour per line.
class SliceBoxPlot : public Tvl::View::TvlProfilePlot
{
    Q_OBJECT
public:
    explicit SliceBoxPlot(QWidget *parent = nullptr);
    ~SliceBoxPlot() override;

    // 1 roll, 2 pitch, 3 heading; an inactive plot is grey.
    void setAngleType(int type, bool active);
    int angleType() const { return m_angleType; }
    // Draws the combination without replotting; "No Combinations" when there is none.
    void showCombination(const ProjectData &project, int transducerId, int combinationIndex);
    bool isShowingNoCombinations() const;
    Tvl::View::QCustomPlotMarker *marker() const { return m_marker; }

signals:
    void OnMouseMove2D(QPointF pos);

public slots:
    void showExternalMarker(QPointF pos);
    void hideExternalMarker();

private slots:
    void onHandleMouseMove(QPointF pos);

private:
    Tvl::View::QCustomPlotMarker *m_marker = nullptr;
    QCPItemText *m_text = nullptr;
    int m_angleType = 1;
    Tvl::Math::StationedLine m_sliceLine;
};
