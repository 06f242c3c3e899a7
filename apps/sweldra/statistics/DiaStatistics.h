/*
 * Shows the statistics of a grid on tab pages and keeps the results behind them: the cell
 * statistics, the hole list and the report that words both. The setters hand over rules, boundary,
 * tracks, areas and export folder. They belong before ReadStatistics, because the report words its
 * lines from the rules and facts it holds at that moment. summaryText, holes and statistics then
 * give access to what was read.
 */
#pragma once

#include "statistics/StatisticsReport.h"
#include "editing/operations/GridAreaStatistics.h"
#include "grid/holes/HoleList.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QMouseEvent;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;
class QWidget;
class WidgetAreaVolumes;

namespace Tvl::AppUtil {
class ProgressEmitter;
}
namespace Tvl::Grid {
class Grid;
}
namespace Tvl::Util {
class IFileChooser;
class IUserPrompt;
} // namespace Tvl::Util
namespace Tvl::View {
class TvlProfilePlot;
}
namespace Tvl::Widgets {
class QProgressBarEx;
}

// The statistics of the open project: a summary of the survey, the distribution of one cell
// attribute, the holes of the grid and the volumes of the favourite areas.
class DiaStatistics : public QDialog
{
    Q_OBJECT

public:
    // No prompt or chooser: message boxes and file dialogs over the dialog. The volumes page
    // tells and asks through the same.
    DiaStatistics(Tvl::Grid::Grid &grid, bool hasReference, bool hasCorrectedConfidence,
        bool hasIntensity, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr,
        std::shared_ptr<Tvl::Util::IFileChooser> files = nullptr);
    // Defined out of line because m_emitter is a unique_ptr to a type that is only
    // forward-declared here; a destructor generated in this header would need the complete type.
    ~DiaStatistics() override;

    void setValidationRules(const ValidationRules &rules);
    void setHeader(const QString &projectName, double surveyTime, const QString &gridReference);
    void setExportFolder(const QString &folder) { m_exportFolder = folder; }
    // Only stores the areas: it starts no computation and leaves m_volumesComputed as it is.
    void setFavouriteAreas(const Tvl::Util::TvlGeometryCollection &areas) { m_areas = areas; }
    // Goes straight into the report without rewriting the summary. When both disabled values are 0
    // the summary gives one total instead of separate enabled and disabled lines.
    void setTrackStatistics(const StatisticsReport::TrackStatistics &tracks) { m_report.tracks = tracks; }
    void setSurveyBoundary(const QString &name, const Tvl::Math::PolyLine3D &polygon);

    // The reference points into the dialog and must not be used after the dialog is gone.
    const Tvl::Grid::HoleList &holes() const { return m_holes; }
    const GridAreaStatistics &statistics() const { return m_statistics; }
    QString summaryText() const;

public slots:
    void ReadStatistics();
    void OnChangeProperty(int index);
    void OnMouseMovePlot(QMouseEvent *event);
    void OnShowHoles();
    void OnShowVolumes();
    void OnClickedExportHoles();
    void OnClickedCopyClipboardHoles();
    void reject() override;

private:
    void buildForm(bool hasReference, bool hasCorrectedConfidence, bool hasIntensity);
    void beginBusy(bool cancellable);
    void endBusy();
    void searchHoles();
    void computeVolumes();
    void updateTabs();
    void writeSummaryAndHoles();
    void tell(const QString &text);

    // Not owned: the grid must outlive the dialog.
    Tvl::Grid::Grid &m_grid;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    std::shared_ptr<Tvl::Util::IFileChooser> m_files;
    GridAreaStatistics m_statistics;
    // The validity of its time tells the report whether a search has run; a searched grid without
    // holes is thus told apart from one never searched.
    Tvl::Grid::HoleList m_holes;
    StatisticsReport m_report;
    Tvl::Util::TvlGeometryCollection m_areas;
    QString m_exportFolder;
    QString m_projectName;
    double m_surveyTime = 0.0;
    bool m_volumesComputed = false;
    std::unique_ptr<Tvl::AppUtil::ProgressEmitter> m_emitter;

    QTabWidget *m_tabs = nullptr;
    // The holes and volumes pages may be left out of m_tabs, yet both have to be destroyed with
    // the dialog whether they were shown or not.
    QWidget *m_tabHoles = nullptr;
    QWidget *m_tabVolumes = nullptr;
    QTextEdit *m_summary = nullptr;
    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QLineEdit *m_attributeStatistics = nullptr;
    QComboBox *m_property = nullptr;
    QLineEdit *m_cursor = nullptr;
    QPlainTextEdit *m_holesText = nullptr;
    QTableWidget *m_holesTable = nullptr;
    QPushButton *m_exportHoles = nullptr;
    QPushButton *m_copyHoles = nullptr;
    WidgetAreaVolumes *m_volumes = nullptr;
    QWidget *m_volumesHost = nullptr;
    Tvl::Widgets::QProgressBarEx *m_progress = nullptr;
    QCheckBox *m_cbHoles = nullptr;
    QCheckBox *m_cbVolumes = nullptr;
};
