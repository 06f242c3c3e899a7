// The main window's height fit, export, hand-off, file choice and explore commands.
#include "mainwindow/CommandGuards.h"
#include "mainwindow/MainWindow.h"

#include "dialogs/DiaAlignView.h"
#include "dialogs/DiaProfile.h"
#include "dialogs/DiaHistory.h"
#include "dialogs/DiaRawData.h"
#include "project/HeightFitCalculator.h"
#include "project/PointExport.h"
#include "project/SweldraHandOff.h"
#include "project/Transducer.h"
#include "workbench/CVStatusBar.h"
#include "workbench/ChartView.h"
#include "workbench/CombiWidget.h"
#include "workbench/FileListWidget.h"
#include "workbench/PRHWidget.h"

#include "platform/desktop/DesktopUrlOpener.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemKind.h"
#include "surveyconfig/systems/SystemMultibeam.h"
#include "surveyconfig/widgets/widgetSurveyConfig.h"
#include "widgets/forms/QWidgetDialog.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QVBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

using CorvaneUi::BusyGuard;
using CorvaneUi::NoProgress;
using CorvaneUi::ProgressScope;

void MainWindow::connectWorkbenchCommands()
{
    buildChartView();
    m_opener = std::make_shared<Tvl::Platform::DesktopUrlOpener>();
    const auto wire = [this](const char *name, void (MainWindow::*slot)()) {
        connect(action(QLatin1String(name)), &QAction::triggered, this, slot);
    };
    wire("actionAuto_HeightFitting", &MainWindow::onAutoHeightFitting);
    wire("actionClear_HeightFit", &MainWindow::onClearHeightFitting);
    wire("actionExport_Points", &MainWindow::onExportResults);
    wire("actionStart_Sweldra", &MainWindow::onStartSweldra);
    wire("actionExplore_Project", &MainWindow::onExploreFiles);
    wire("actionView_RawData", &MainWindow::onViewRawData);
    wire("actionVessel_Configuration", &MainWindow::onSurveyConfig);
    connect(m_fileList, &FileListWidget::onFileSelectionChanged, this, &MainWindow::onChangeSelection);
}

void MainWindow::setUrlOpener(std::shared_ptr<Tvl::Platform::IUrlOpener> opener)
{
    m_opener = std::move(opener);
}

void MainWindow::onAutoHeightFitting()
{
    if (m_project.fileCount() == 1)
        return;
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    QAction *fit = action(QStringLiteral("actionAuto_HeightFitting"));
    fit->setChecked(true);
    {
        ProgressScope progress(tr("Auto Height Fitting"), true);
        HeightFitCalculator calculator(m_project);
        // A cancelled fit gives no shifts; the grids are refilled all the same.
        m_project.setFileHeightOffsets(calculator.calculate(progress.sink()));
    }
    action(QStringLiteral("actionClear_HeightFit"))->setEnabled(true);
    refreshViews();
}

void MainWindow::onClearHeightFitting()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    action(QStringLiteral("actionAuto_HeightFitting"))->setChecked(false);
    action(QStringLiteral("actionClear_HeightFit"))->setEnabled(false);
    m_project.clearFileHeightOffsets();
    refreshViews();
}

bool MainWindow::exportPoints(bool fau, QString &folder)
{
    folder = m_project.projectFile.projectFolder + QStringLiteral("/Export");
    m_exportCancelled = false;
    if (!QDir().mkpath(folder))
        return false;
    ProgressScope progress(tr("Export Point files"), true);
    NoProgress silent;
    Tvl::Util::IProgress &sink = progress.sink() ? *progress.sink() : silent;
    const bool written = PointExport(folder, m_project).exportFiles(fau, sink);
    m_exportCancelled = !written && sink.isCancelled();
    return written;
}

void MainWindow::onExportResults()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    QString folder;
    const bool written = exportPoints(true, folder);
    const QString title = tr("Export Point files");
    if (!written) {
        if (m_exportCancelled)
            QMessageBox::warning(this, title,
                tr("Export cancelled. The file being written was removed, the files written "
                   "before it stay."));
        else
            QMessageBox::critical(
                this, title, tr("Export Failed. Do you have write access to the project folder?"));
        return;
    }
    QMessageBox box(QMessageBox::Information, title,
        tr("Export to FAU point files was successful.\nPress Open to view the export folder."),
        QMessageBox::Ok, this);
    QPushButton *open = box.addButton(tr("Open"), QMessageBox::ActionRole);
    box.exec();
    if (box.clickedButton() == open && m_opener)
        m_opener->openUrl(DiaHistory::fileUrl(folder));
}

void MainWindow::onStartSweldra()
{
    const QString title = tr("Start Sweldra");
    {
        BusyGuard guard(m_busy);
        if (!guard.entered())
            return;
        QString folder;
        if (!exportPoints(false, folder)) {
            QMessageBox::critical(this, title, tr("Starting Failed. Point Export failed."));
            return;
        }
    }
    const QString programs
        = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    switch (SweldraHandOff::start(m_project.projectFile, programs)) {
    case SweldraHandOff::Started: break;
    case SweldraHandOff::ScriptNotWritten:
        QMessageBox::critical(this, title, tr("Starting Failed. Unable to Create Script."));
        break;
    case SweldraHandOff::ProgramNotFound:
        QMessageBox::critical(this, title, tr("Starting Failed. Unable to locate the Sweldra Executable."));
        break;
    case SweldraHandOff::StartFailed:
        QMessageBox::critical(this, title, tr("Starting of Sweldra Failed."));
        break;
    }
}

void MainWindow::onChangeSelection()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    const unsigned before = m_project.combinationCount();
    const std::set<int> rows = m_fileList->getSelectedFiles();
    bool changed = false;
    {
        ProgressScope progress(QString(), false);
        NoProgress silent;
        changed = m_project.setEnabledFiles(std::set<int32_t>(rows.begin(), rows.end()),
            progress.sink() ? *progress.sink() : silent);
    }
    if (!changed)
        return;
    refreshViews();
    m_alignView->loadGui(true);
    if (before > 0 && m_project.combinationCount() == 0)
        showNoCombinationsWarning();
}

void MainWindow::onExploreFiles()
{
    // The desktop's answer is not a failure of ours.
    if (m_opener)
        m_opener->openUrl(DiaHistory::fileUrl(m_project.projectFile.projectFolder));
}

void MainWindow::onViewRawData()
{
    DiaRawData dialog(&m_project, this);
    dialog.exec();
}

void MainWindow::buildChartView()
{
    QDockWidget *dock = addDock(tr("Chart View"), QStringLiteral("ChartView"), 100);
    dock->setAccessibleDescription(QStringLiteral("Chart View"));
    auto *holder = new QWidget(dock);
    auto *layout = new QVBoxLayout(holder);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    m_chart = new ChartView(holder);
    m_chart->setObjectName(QStringLiteral("chartView"));
    m_chart->setProjectData(&m_project);
    layout->addWidget(m_chart);
    dock->setWidget(holder);
    // The chart replaces the plain central widget.
    setCentralWidget(dock);

    m_profile = new DiaProfile(&m_project, this);
    connect(m_profile, &DiaProfile::intoHiding, m_chart, &ChartView::hideProfileMarker);
    connect(m_profile, &DiaProfile::onMouseMove, m_statusBar, &CVStatusBar::setCursorLabel);
    connect(m_profile, &DiaProfile::onMouseMove2D, m_chart, &ChartView::showSliceBox2DPosition);
    connect(m_chart, &Tvl::View::View2D::OnMouseMove, m_profile, &DiaProfile::showExternalMarker);
    connect(m_prh, &PRHWidget::OnMouseMove, m_statusBar, &CVStatusBar::setCursorLabel);
    connect(m_prh, &PRHWidget::OnMouseMove2D, m_chart, &ChartView::showSliceBox2DPosition);
    connect(m_chart, &Tvl::View::View2D::OnMouseMove, m_prh, &PRHWidget::showExternalMarkers);
    connect(m_chart, &ChartView::onMouseMove, m_statusBar, &CVStatusBar::setChartViewLabel);
    connect(m_chart, &ChartView::onSelectProfile, this, &MainWindow::onChartViewProfileSelected);
    connect(m_chart, &ChartView::onCalibrationAreaCenterSelected, this, &MainWindow::onChartViewCenterSelected);
    connect(m_combiWidget, &CombiWidget::modified, this, [this](int, bool, int) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        refreshViews(true, false, false);
        QApplication::restoreOverrideCursor();
    });
}

void MainWindow::refreshChart(
    int32_t transducerId, int combiIndex, bool rebuildGrid, bool dataChanged, bool zoomToData)
{
    const Transducer *selected = m_project.findTransducer(transducerId);
    std::set<int32_t> heads;
    if (m_combiWidget->isAllTransducers() || !selected) {
        for (const auto &t : m_project.transducers)
            heads.insert(t->observationId);
    } else {
        heads.insert(selected->observationId);
    }
    const bool headsChanged = m_chart->setHeadFilter(heads);
    m_chart->refresh(transducerId, combiIndex, dataChanged || headsChanged, rebuildGrid || headsChanged,
        true, zoomToData);
    if (m_profile->isVisible())
        m_profile->refresh(m_combiWidget->isAllTransducers() ? -1 : transducerId);
}

void MainWindow::onChartViewCenterSelected(QPointF posCenter)
{
    CombiCreatorSettings combi = m_project.projectFile.combiCreatorSettings;
    Tvl::Math::OrientedBox2D &area = combi.ObjectArea;
    area.setCenter(posCenter.x(), posCenter.y());
    if (area.width() == 0.0)
        area.setWidth(10.0);
    if (area.length() == 0.0)
        area.setLength(10.0);
    const ProjectFile &file = m_project.projectFile;
    applySettings(combi, file.rawDataFilterSettings, file.resultDataFilterSettings, file.displaySettings);
}

void MainWindow::onChartViewProfileSelected(QPointF posStart, QPointF posEnd)
{
    m_profile->showProfile(posStart, posEnd,
        m_combiWidget->isAllTransducers() ? -1 : m_combiWidget->currentTransducerID(), true);
    m_profile->show();
    m_profile->raise();
    m_profile->activateWindow();
}

void MainWindow::onSurveyConfig()
{
    using Tvl::SurveyConfigWidgets::widgetSurveyConfig;
    using Tvl::Widgets::QWidgetDialog;
    const Tvl::SurveyConfig::SurveyConfiguration working = m_project.workingConfiguration();
    const Tvl::SurveyConfig::SurveyConfiguration baseline = m_project.baselineConfiguration();
    const bool differs = !(working.vehicles == baseline.vehicles)
        || working.computationSettings != baseline.computationSettings
        || working.esProcessingSettings != baseline.esProcessingSettings;
    // The dialog owns the editor.
    auto *editor = new widgetSurveyConfig(2 | 4 | 8);
    editor->setAccessibleDescription(QStringLiteral("Vessel Configuration"));
    editor->setSurveyConfig(working, differs ? &baseline : nullptr);
    QWidgetDialog dialog(tr("Vessel Configuration"), editor, this,
        QWidgetDialog::Ok | QWidgetDialog::Cancel | (differs ? QWidgetDialog::Revert : 0));
    dialog.setWindowIcon(QIcon(QStringLiteral(":/Resources/vessel_front.png")));
    connect(&dialog, &QWidgetDialog::onRevertBtn, editor, &widgetSurveyConfig::revertConfig);
    QSettings settings;
    editor->restoreState(settings, QStringLiteral("SurveyConfigDialog"));
    const bool accepted = dialog.exec() == QDialog::Accepted;
    editor->saveState(settings, QStringLiteral("SurveyConfigDialog"));
    if (!accepted)
        return;
    const Tvl::SurveyConfig::SurveyConfiguration edited = editor->getSurveyConfig();
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    int result = 0;
    {
        ProgressScope progress(tr("Apply Configuration"), false);
        NoProgress silent;
        result = m_project.applyConfiguration(edited.vehicles, edited.computationSettings,
            edited.esProcessingSettings, progress.sink() ? *progress.sink() : silent);
    }
    if (result == 0)
        return;
    if (m_project.projectFile.overruleMbeModel) {
        for (const auto &vehicle : edited.vehicles) {
            const auto *mbe = dynamic_cast<const Tvl::SurveyConfig::SystemMultibeam *>(
                vehicle.getSystems().findFirstSystemOfKindConst(Tvl::SurveyConfig::SystemKindMultibeam));
            if (mbe) {
                QString error;
                // The model stays set; the next close saves the file again.
                if (!m_project.projectFile.setMultibeamModel(
                        mbe->getManufacturer(), mbe->getModel(), true, &error)
                    && !error.isEmpty())
                    QMessageBox::warning(this, QCoreApplication::applicationName(),
                        tr("The multibeam model of the new configuration was not saved, the "
                           "project file could not be written:\n")
                            + error);
                break;
            }
        }
    }
    refreshViews(true, true, result == 1);
    m_alignView->loadGui(true);
}
