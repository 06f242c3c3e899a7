/*
 * Ties the data of one opened raw file to the widgets that show it. m_file feeds m_sample, and
 * m_sample together with the target boxes feeds m_summaryLines, m_reportInfo and the plots. The
 * accessors that return references give access to these members themselves, so their content
 * changes with the next refresh and they are valid only as long as the dialog exists.
 */
#pragma once

#include "viewers/PositionReportInfo.h"
#include "viewers/PositionStatistics.h"
#include "viewers/RecordedPositions.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace Tvl::View {
class TvlProfilePlot;
}

// A position check of a raw file: per positioning system the spread of its recorded positions
// around a surveyed target, with horizontal and vertical scatter plots.
class DiaTvlPosViewer : public QDialog
{
    Q_OBJECT

public:
    using FileChooser = std::function<QString(const QString &start)>;

    // defaultPath is where the first file choice starts when no last file is stored; without a
    // chooser the standard file dialog is used.
    DiaTvlPosViewer(const QString &defaultPath, QWidget *parent = nullptr, FileChooser chooser = nullptr);
    ~DiaTvlPosViewer() override;

    // Reads the file and shows its first positioning system, as "Open..." does.
    bool openFile(const QString &path);
    void onOpenFile();
    void onApply();
    void onReport();
    const PositionReportInfo &reportInfo() const { return m_reportInfo; }
    const QStringList &summaryLines() const { return m_summaryLines; }
    const PositionSample &sample() const { return m_sample; }
    int selectedSystemId() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void buildForm();
    void fillSystems();
    void collectPositions();
    void refreshViews();
    void updateStatistics();
    void updateScatter(Tvl::View::TvlProfilePlot *plot, const std::vector<std::pair<double, double>> &points);
    PositionTarget target() const;
    void saveSettings() const;

    RecordedPositions m_file;
    PositionSample m_sample;
    QStringList m_summaryLines;
    // Handed by pointer to the report dialog, which writes the header texts and the plots into it.
    PositionReportInfo m_reportInfo;
    // The last file read successfully, and the start of the next file choice.
    QString m_lastFile;
    FileChooser m_chooser;

    // The widgets are created in buildForm() and deleted by their Qt parents.
    QComboBox *m_systems = nullptr;
    QDoubleSpinBox *m_instrumentHeight = nullptr;
    QDoubleSpinBox *m_easting = nullptr;
    QDoubleSpinBox *m_northing = nullptr;
    QDoubleSpinBox *m_height = nullptr;
    QPushButton *m_apply = nullptr;
    QTabWidget *m_tabs = nullptr;
    QPlainTextEdit *m_statistics = nullptr;
    Tvl::View::TvlProfilePlot *m_horizontal = nullptr;
    Tvl::View::TvlProfilePlot *m_vertical = nullptr;
    QPushButton *m_open = nullptr;
    QPushButton *m_report = nullptr;
    QPushButton *m_close = nullptr;
};
