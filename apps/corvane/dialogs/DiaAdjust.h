#pragma once

#include "calibration/AnalyzeResults.h"
#include "project/Adjust.h"

#include "math/Point3D.h"

#include <QDialog>
#include <QSize>

#include <map>
#include <vector>

class AnalyzePaneBase;
class ProjectData;
class QDoubleSpinBox;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;

namespace Tvl::Widgets {
class WidgetModificationMonitor;
} // namespace Tvl::Widgets

// Reviews and changes the manual adjustments of the project, one table row per parameter,
// with an analysis page per parameter that can be unfolded below the table.
class DiaAdjust : public QDialog
{
    Q_OBJECT
public:
    DiaAdjust(ProjectData *project, QWidget *parent = nullptr);
    ~DiaAdjust() override;

    // Degrees of roll that move a point at antennaMinusTransducer (forward, starboard, down)
    // sideways by the starboard offset.
    static double rollForStarboardOffset(const Tvl::Math::Point3D &antennaMinusTransducer, double offset);
    static QString offsetAdviceText(
        const QString &motionName, double roll, double rollCMinusO, double mountingRoll);

    QTableWidget *table() const { return m_table; }
    QDoubleSpinBox *editor(int row) const;
    AnalyzePaneBase *pane(int row) const;
    bool isExpanded() const { return m_expanded; }

signals:
    void onApplyAdjust(Adjust adjustment);

public slots:
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void onParamSelectionChanged();
    void onWidgetModified(QWidget *pWidget);
    void onAnalyzeStarted();
    void onAnalyzeFinished(sAnalyzeResults result);
    void onApply();
    void onToggleAnalyse();
    void onOffsetAdvice();

private:
    void fillTable();
    void showPane(int row);
    int rowOfPane(const QObject *pane) const;

    ProjectData *m_project = nullptr;
    bool m_analysisRunning = false;
    bool m_expanded = false;
    QSize m_expandedSize;
    QSize m_collapsedSize;
    Tvl::Widgets::WidgetModificationMonitor *m_monitor = nullptr;
    std::vector<AdjustParameter> m_parameters;
    std::map<int, QDoubleSpinBox *> m_editors;
    std::map<int, AnalyzePaneBase *> m_panes;
    QToolButton *m_helpButton = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_analyse = nullptr;
    QPushButton *m_apply = nullptr;
    QStackedWidget *m_stack = nullptr;
};
