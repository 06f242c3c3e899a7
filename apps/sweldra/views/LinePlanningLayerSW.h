#pragma once

#include "viewlayers/LinePlanningLayer.h"
#include "viewlayers/QCustomPlotLayer.h"

#include <QPoint>

class ProjectManagement;

// The project's planned lines in the chart view, with start marks, labels, the off-track box
// and run-in and run-out lines of the selected line; a click picks a line unless the project
// fixes one.
class LinePlanningLayerSW : public Tvl::ViewLayers::QCustomPlotLayer
{
    Q_OBJECT

public:
    struct Selection
    {
        int id = -1;
        bool enabled = false;
        QString name;
    };

    LinePlanningLayerSW(ProjectManagement *project, QObject *parent = nullptr);

    void refresh() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    Selection selectedInfo() const;
    void selectLine(int id, bool replot);
    // The label's turn for a first heading, so that text never stands upside down.
    static double labelRotation(double heading);
    const QCustomPlot &layerPlot() const { return m_plot; }

signals:
    void onSelectionChanged(int nType, QString Name, int nID);

private:
    void rebuild();
    bool lineIsFixed() const;

    ProjectManagement *m_project;
    Tvl::ViewLayers::LinePlanningLayer::Colors m_colors;
    QPoint m_pressPosition;
};
