#pragma once

#include "math/OrientedBox2D.h"
#include "math/StationedLine.h"

#include <QColor>
#include <QDialog>
#include <QPointF>

#include <vector>

class ProjectData;
class QCheckBox;
class QComboBox;

namespace Tvl::View {
class QCustomPlotMarker;
class TvlProfilePlot;
} // namespace Tvl::View

// The colour of raw file n in every per-file plot: a cycle of 36 named colours.
QColor fileColor(int index);

// A vertical section through the accepted soundings along a line drawn on the chart, one
// curve per raw file or per head. Lives as long as the main window; hidden, not closed.
class DiaProfile : public QDialog
{
    Q_OBJECT
public:
    DiaProfile(ProjectData *project, QWidget *parent = nullptr);
    ~DiaProfile() override;

    void showProfile(QPointF start, QPointF end, int nTransducerID, bool zoom);
    double profileWidth() const;
    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }
    QComboBox *widthCombo() const { return m_width; }
    QCheckBox *colorizeByHead() const { return m_byHead; }

signals:
    void intoHiding();
    void onMouseMove(QPointF position);
    void onMouseMove2D(QPointF position);

public slots:
    void refresh(int nSelTransducerID);
    void showExternalMarker(QPointF pos);
    void hideExternalMarker();

protected:
    void hideEvent(QHideEvent *event) override;

private slots:
    void onHandleMouseMove(QPointF pos);
    void onWidthComboChanged();
    void reject() override;

private:
    void fillWidthCombo(double width);
    void checkWidthChoices();
    void updateTitle();
    void addProfileCurve(int colorKind, int fileIndex, const std::vector<double> &keys,
        const std::vector<double> &values);

    ProjectData *m_project = nullptr;
    Tvl::Math::StationedLine m_line;
    Tvl::Math::OrientedBox2D m_box;
    int m_transducerId = -1;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    Tvl::View::QCustomPlotMarker *m_marker = nullptr;
    QComboBox *m_width = nullptr;
    QCheckBox *m_byHead = nullptr;
};
