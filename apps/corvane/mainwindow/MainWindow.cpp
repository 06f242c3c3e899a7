#include "mainwindow/MainWindow.h"
#include "mainwindow/CommandGuards.h"
#include "mainwindow/LoadMessage.h"

#include "workbench/CVStatusBar.h"
#include "workbench/ChartView.h"
#include "workbench/CombiListWidget.h"
#include "workbench/CombiWidget.h"
#include "workbench/PRHWidget.h"
#include "workbench/SliceBoxPlot.h"
#include "workbench/FileListWidget.h"
#include "workbench/PairListWidget.h"

#include "calibration/CalTaskManager.h"
#include "dialogs/DiaAdjust.h"
#include "dialogs/DiaAlignView.h"
#include "dialogs/DiaCog.h"
#include "dialogs/DiaPingView.h"
#include "dialogs/DiaProfile.h"
#include "dialogs/DiaQualityControl.h"
#include "dialogs/DiaReport.h"
#include "dialogs/DiaSelectProject.h"
#include "dialogs/DiaSettings.h"
#include "dialogs/SoundVeloWidget.h"
#include "project/Filtering.h"
#include "widgets/forms/QWidgetDialog.h"

#include "util/FilePaths.h"
#include "util/widgets/AboutText.h"
#include "util/widgets/AppProgress.h"
#include "util/widgets/HelpLauncher.h"
#include "util/widgets/ProgressEmitter.h"
#include "util/widgets/SettingsSave.h"
#include "util/widgets/WidgetLayout.h"
#include "widgets/QSplitStatusBar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QToolBar>

namespace {

const QString layoutKey = QStringLiteral("Layout");
const QString defaultLayoutKey = QStringLiteral("DefaultLayout");
constexpr int startDelayMs = 250;

using CorvaneUi::BusyGuard;
using CorvaneUi::NoProgress;
using CorvaneUi::ProgressScope;

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    qRegisterMetaType<sCalibrationResult>("sCalibrationResult");
    qRegisterMetaType<Tvl::Math::sRotationDef>("Tvl::Math::sRotationDef");
    buildForm();
    setCurrentProject(&m_project);
    m_help = std::make_unique<Tvl::Util::HelpLauncher>(
        QCoreApplication::applicationDirPath() + QStringLiteral("/CorvaneHelp.pdf"), this);
    restoreLayout();
    Tvl::AppUtil::initProgress(this, m_statusBar, [this] { updateActions(); });
    Tvl::AppUtil::setTaskbarForStatusBar(true);
    m_alignView = new DiaAlignView(&m_project, this);
    connect(m_alignView, &DiaAlignView::onAlign, this, &MainWindow::onStartCalibration);
    connect(m_alignView, &DiaAlignView::onApply, this, &MainWindow::onApplyMountingAngles);
    connectWorkbenchCommands();
    updateActions();
}

MainWindow::~MainWindow()
{
    setCurrentProject(nullptr);
}

QAction *MainWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

QAction *MainWindow::addAction(
    QMenu *menu, const QString &name, const QString &text, const QString &toolTip, const char *icon)
{
    QAction *a = menu->addAction(text);
    a->setObjectName(name);
    if (!toolTip.isEmpty())
        a->setToolTip(toolTip);
    if (icon)
        a->setIcon(QIcon(QStringLiteral(":/Resources/") + QLatin1String(icon)));
    return a;
}

QDockWidget *MainWindow::addDock(const QString &title, const QString &name, int minimum)
{
    auto *dock = new QDockWidget(title, this);
    dock->setObjectName(name);
    dock->setAccessibleDescription(name);
    dock->setFeatures(QDockWidget::DockWidgetVerticalTitleBar);
    dock->setFocusPolicy(Qt::ClickFocus);
    dock->setMinimumSize(minimum, minimum);
    return dock;
}

void MainWindow::buildForm()
{
    setObjectName(QStringLiteral("MainWindow"));
    resize(1694, 1167);
    setWindowTitle(tr("Corvane"));
    setAccessibleDescription(QStringLiteral("Main Window"));
    setWindowIcon(QIcon(QStringLiteral(":/Resources/Corvane-no-letters.png")));
    menuBar()->setObjectName(QStringLiteral("menuBar"));

    QMenu *file = menuBar()->addMenu(tr("File"));
    file->setObjectName(QStringLiteral("menuFile"));
    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    QMenu *tools = menuBar()->addMenu(tr("Tools"));
    tools->setObjectName(QStringLiteral("menuTools"));
    QMenu *help = menuBar()->addMenu(tr("Help"));
    help->setObjectName(QStringLiteral("menuHelp"));

    QAction *select = addAction(file, QStringLiteral("actionSelect_Project"),
        tr("Select Project..."), QString(), "SelectProject.png");
    file->addSeparator();
    QAction *corvane
        = addAction(file, QStringLiteral("actionCorvane"), tr("Corvane..."), QString(), "Run.png");
    QAction *report = addAction(
        file, QStringLiteral("actionReporting"), tr("Reporting..."), QString(), "Report.png");
    file->addSeparator();
    QAction *quality = addAction(file, QStringLiteral("actionQuality_Control"),
        tr("Quality Control..."), tr("Inspect data quality"), "Quality.png");
    quality->setIconText(tr("Quality\nControl"));
    file->addSeparator();
    QAction *exportPoints = addAction(file, QStringLiteral("actionExport_Points"),
        tr("Export Points"), tr("Export point to FAU files"), "Export.png");
    file->addSeparator();
    QAction *settings = addAction(
        file, QStringLiteral("actionSettings"), tr("Settings..."), QString(), "Settings.png");
    file->addSeparator();
    QAction *exitAction = addAction(file, QStringLiteral("actionExit"), tr("Exit"));

    QAction *cleanLines = addAction(edit, QStringLiteral("actionClean_Lines"), tr("Clean Lines"),
        tr("Remove outliers automatically (before calibration)"));
    QAction *cleanGrid = addAction(edit, QStringLiteral("actionClean_Grid"), tr("Clean Grid"),
        tr("emove outliers automatically (after calibration)"));
    edit->addSeparator();
    QAction *align = addAction(edit, QStringLiteral("actionAlign"), tr("Align..."),
        tr("Calibrate the alignment for the transducer(s)"), "Align.png");
    QAction *adjust = addAction(edit, QStringLiteral("actionAdjust"), tr("Adjust..."),
        tr("Analyse adjustments for various parameters"), "Adjustments.png");
    edit->addSeparator();
    QAction *heightFit = addAction(edit, QStringLiteral("actionAuto_HeightFitting"),
        tr("Auto Height Fit"), tr("Auto Height Fit"), "Surface-Spread.png");
    heightFit->setCheckable(true);
    addAction(edit, QStringLiteral("actionClear_HeightFit"), tr("Clear Height Fit"));
    edit->addSeparator();
    QAction *reset = addAction(
        edit, QStringLiteral("actionReset_Project"), tr("Reset Project"), QString(), "Reset.png");
    edit->addSeparator();
    QAction *vessel = addAction(edit, QStringLiteral("actionVessel_Configuration"),
        tr("Vessel Configuration..."), tr("Change Vessel Settings and Computation Settings"),
        "vessel_front.png");
    vessel->setIconText(tr("Vessel\nConfig"));
    edit->addSeparator();

    QAction *explore = addAction(tools, QStringLiteral("actionExplore_Project"),
        tr("Explore Project"), QString(), "ExploreFiles.png");
    tools->addSeparator();
    QAction *sweldra = addAction(tools, QStringLiteral("actionStart_Sweldra"), tr("Start Sweldra"),
        QString(), "vacu cleaner.ico");
    tools->addSeparator();
    QAction *pings = addAction(tools, QStringLiteral("actionView_Pings"), tr("View Pings..."));
    QAction *rawData
        = addAction(tools, QStringLiteral("actionView_RawData"), tr("View Raw/Result Data..."));
    tools->addSeparator();
    QAction *cog = addAction(tools, QStringLiteral("actionToolsCog"), tr("CoG Calculation"),
        tr("Calculation of Center of Gravity"));

    QAction *contents = addAction(help, QStringLiteral("actionHelp"), tr("Contents..."),
        tr("Show Help documentation"));
    contents->setShortcut(QKeySequence(QStringLiteral("F1")));
    help->addSeparator();
    QAction *about = addAction(
        help, QStringLiteral("actionAbout"), tr("About..."), QString(), "help-about-3.png");

    connect(exitAction, &QAction::triggered, this, &QWidget::close);
    connect(select, &QAction::triggered, this, &MainWindow::onSelectDialog);
    connect(corvane, &QAction::triggered, this, &MainWindow::onCorvane);
    connect(align, &QAction::triggered, this, &MainWindow::onAlignDialog);
    connect(adjust, &QAction::triggered, this, &MainWindow::onAdjustDialog);
    connect(settings, &QAction::triggered, this, &MainWindow::onSettingsDialog);
    connect(quality, &QAction::triggered, this, &MainWindow::onQualityDialog);
    connect(report, &QAction::triggered, this, &MainWindow::onReport);
    connect(pings, &QAction::triggered, this, &MainWindow::onPingView);
    connect(reset, &QAction::triggered, this, &MainWindow::onResetProject);
    connect(cog, &QAction::triggered, this, &MainWindow::onCog);
    connect(contents, &QAction::triggered, this, &MainWindow::onHelp);
    connect(about, &QAction::triggered, this, &MainWindow::onAbout);
    m_projectActions = { report, quality, exportPoints, cleanLines, cleanGrid, align, adjust,
        heightFit, reset, vessel, settings, explore, pings, rawData, sweldra };
    connect(cleanLines, &QAction::triggered, this, &MainWindow::onCleanData);
    connect(cleanGrid, &QAction::triggered, this, &MainWindow::onCleanData);

    m_statusBar = new CVStatusBar(this);
    setStatusBar(m_statusBar);

    m_mainToolBar = new QToolBar(tr("Main Toolbar"), this);
    m_mainToolBar->setObjectName(QStringLiteral("mainToolBar"));
    m_mainToolBar->addAction(select);
    m_mainToolBar->addAction(corvane);
    m_mainToolBar->addAction(report);
    m_mainToolBar->addSeparator();
    m_combiWidget = new CombiWidget(m_mainToolBar);
    m_mainToolBar->addWidget(m_combiWidget);
    connect(m_mainToolBar, &QToolBar::orientationChanged, m_combiWidget,
        &CombiWidget::changeOrientation);
    m_mainToolBar->setStyleSheet(QStringLiteral("QToolBar{spacing:9px;}"));
    addToolBar(Qt::LeftToolBarArea, m_mainToolBar);
    m_editToolBar = new QToolBar(tr("Edit Toolbar"), this);
    m_editToolBar->setObjectName(QStringLiteral("editToolBar"));
    m_editToolBar->addAction(quality);
    m_editToolBar->addSeparator();
    m_editToolBar->addAction(align);
    m_editToolBar->addAction(adjust);
    m_editToolBar->addSeparator();
    m_editToolBar->addAction(vessel);
    m_editToolBar->addAction(settings);
    m_editToolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_editToolBar->setStyleSheet(QStringLiteral("QToolBar{spacing:9px;}"));
    addToolBar(Qt::LeftToolBarArea, m_editToolBar);

    auto *fileDock = addDock(tr("File List"), QStringLiteral("FileListWidget"), 50);
    m_fileList = new FileListWidget(fileDock);
    fileDock->setWidget(m_fileList);
    addDockWidget(Qt::LeftDockWidgetArea, fileDock);
    auto *pairs = addDock(tr("Pairs"), QStringLiteral("PairListWidget"), 50);
    m_pairList = new PairListWidget(pairs);
    pairs->setWidget(m_pairList);
    addDockWidget(Qt::LeftDockWidgetArea, pairs);
    auto *combinations = addDock(tr("Combinations"), QStringLiteral("CombiListWidget"), 50);
    m_combiList = new CombiListWidget(combinations);
    combinations->setWidget(m_combiList);
    addDockWidget(Qt::LeftDockWidgetArea, combinations);
    tabifyDockWidget(fileDock, pairs);
    tabifyDockWidget(pairs, combinations);
    fileDock->raise();
    auto *alignment = addDock(tr("Alignment"), QStringLiteral("AlignmentWidget"), 50);
    m_prh = new PRHWidget(alignment);
    // Room for the roll slice above the pitch and heading slices.
    m_prh->setMinimumHeight(360);
    alignment->setWidget(m_prh);
    addDockWidget(Qt::RightDockWidgetArea, alignment);
    // Wide enough for the pitch and heading slices side by side.
    resizeDocks({ alignment }, { 400 }, Qt::Horizontal);
    connect(m_fileList, &FileListWidget::onViewSVP, this, &MainWindow::onSvpDialog);
    connect(m_combiWidget, &CombiWidget::modified, this, [this](int transducer, bool, int index) {
        m_fileList->HighlightFiles(m_project.findCombination(transducer, index));
        m_prh->resetViews();
        m_prh->setCombination(m_project, transducer, index);
    });

    setCentralWidget(new QWidget(this));
    setDockNestingEnabled(true);
    setAnimated(false);
}

void MainWindow::restoreLayout()
{
    QSettings stored;
    m_settings.load(stored);
    Tvl::AppUtil::saveWidgetState(this, stored, defaultLayoutKey);
    Tvl::AppUtil::restoreWidgetState(this, stored, layoutKey);
}

bool MainWindow::closeProject()
{
    const QString path = m_project.projectFile.projectFilePath;
    if (path.isEmpty())
        return true;
    QString reason;
    if (m_project.close(true, &reason))
        return true;
    // The project stays open unless the user lets its unsaved cleaning go.
    const auto answer = QMessageBox::warning(this, QCoreApplication::applicationName(),
        tr("The cleaning or the changed vessel set-up of the project '") + path
            + tr("' could not be saved beside it:\n") + reason
            + tr("\n\nClose the project without saving them?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes)
        return false;
    m_project.close(false);
    return true;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // A command still running works on the project: closing now would pull it away.
    if (m_busy) {
        event->ignore();
        return;
    }
    if (!closeProject()) {
        event->ignore();
        return;
    }
    QSettings stored;
    m_settings.save(stored);
    Tvl::AppUtil::saveWidgetState(this, stored, layoutKey);
    Tvl::AppUtil::saveSettingsOrTell(stored, this);
    event->accept();
}

void MainWindow::updateActions()
{
    if (Tvl::AppUtil::isProgressActive())
        return;
    const bool files = !m_project.projectFile.rawFiles.empty();
    action(QStringLiteral("actionCorvane"))->setEnabled(files && m_project.combinationCount() > 0);
    for (QAction *a : m_projectActions)
        a->setEnabled(files);
    action(QStringLiteral("actionClear_HeightFit"))
        ->setEnabled(files && action(QStringLiteral("actionAuto_HeightFitting"))->isChecked());
}

bool MainWindow::decideStartAction()
{
    return decideStartAction(QCoreApplication::arguments());
}

bool MainWindow::decideStartAction(const QStringList &arguments)
{
    m_arguments = arguments;
    if (arguments.size() >= 2) {
        const QFileInfo info(arguments.at(1));
        if (info.isFile() && info.suffix().compare(QLatin1String("prj"), Qt::CaseInsensitive) == 0) {
            QTimer::singleShot(startDelayMs, this, &MainWindow::OpenProjectFromCommandLine);
            return true;
        }
    }
    QTimer::singleShot(startDelayMs, this, &MainWindow::onSelectDialog);
    return true;
}

void MainWindow::OpenProjectFromCommandLine()
{
    if (m_arguments.size() < 2)
        return;
    loadProject(m_arguments.at(1));
    setEnabled(true);
}

void MainWindow::onSelectDialog()
{
    QString path;
    bool copyInputs = false;
    {
        DiaSelectProject dialog(m_settings.recentFiles(), this);
        if (dialog.exec() != QDialog::Accepted)
            return;
        path = dialog.projectFile();
        copyInputs = dialog.isNewProject();
    }
    if (path.isEmpty())
        return;
    if (copyInputs) {
        QStringList failures;
        {
            ProgressScope progress(tr("Copying Files..."), false);
            // A project that cannot be read here is reported by the loading below.
            copyProjectInputFiles(path, progress.sink(), &failures);
        }
        if (!failures.isEmpty())
            QMessageBox::warning(this, QCoreApplication::applicationName(),
                tr("These input files could not be copied into the project folder:\n")
                    + failures.join(QLatin1Char('\n')));
    }
    loadProject(path);
}

void MainWindow::loadProject(const QString &path)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    // Drawn along the previous project's line otherwise.
    m_profile->hide();
    if (!Tvl::Util::samePath(m_project.projectFile.projectFilePath, path) && !closeProject())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    uint32_t result = 0;
    {
        ProgressScope progress(QString(), false);
        NoProgress silent;
        result = m_project.load(path, progress.sink() ? *progress.sink() : silent);
    }
    const bool opened = LoadMessage::opened(result);
    QApplication::restoreOverrideCursor();
    if (opened) {
        m_settings.addRecentFile(path);
        setWindowTitle(QCoreApplication::applicationName() + QStringLiteral(" - ") + path);
        refreshViews(true, true, true);
        m_alignView->loadGui(false);
    } else {
        // The views let go of what the closed project showed.
        refreshViews(true, true, false);
    }
    const LoadMessage message = LoadMessage::forResult(result, path, m_project.laserProject,
        m_project.workingVehicles.isEmpty() ? QString() : m_project.workingVehicles.first().getSourceKey(),
        m_project.projectFile.lastCalibrationTime);
    if (message.icon != QMessageBox::NoIcon)
        QMessageBox(message.icon, QCoreApplication::applicationName(), message.text, QMessageBox::Ok, this).exec();
    if (!m_project.projectFileNote.isEmpty())
        QMessageBox::warning(this, QCoreApplication::applicationName(), m_project.projectFileNote);
    if (!m_project.soundVelocityNote.isEmpty())
        QMessageBox::information(this, QCoreApplication::applicationName(), m_project.soundVelocityNote);
    if (!m_project.readWarnings.isEmpty())
        QMessageBox::warning(this, QCoreApplication::applicationName(),
            tr("Raw files with records that could not be decoded:\n")
                + m_project.readWarnings.join(QLatin1Char('\n')));
    action(QStringLiteral("actionAuto_HeightFitting"))->setChecked(false);
    action(QStringLiteral("actionClear_HeightFit"))->setEnabled(false);
    updateActions();
    emit projectLoaded(result);
}

void MainWindow::showNoCombinationsWarning()
{
    QMessageBox::warning(this, QCoreApplication::applicationName(), LoadMessage::noCombinations(m_project.laserProject));
}

bool MainWindow::calibrateTransducers(int nTransducerID, Tvl::Util::IProgress *progress)
{
    if (!progress)
        return false;
    std::vector<int32_t> ids;
    for (const auto &t : m_project.transducers) {
        if (nTransducerID == -1 || t->transducerId == nTransducerID)
            ids.push_back(t->transducerId);
    }
    QStringList logFailures;
    // Told once after the run, not per line.
    const auto tellLogFailures = [&] {
        if (!logFailures.isEmpty())
            QMessageBox::warning(this, QCoreApplication::applicationName(),
                tr("The calibration log could not be written whole:\n")
                    + logFailures.join(QLatin1Char('\n')));
    };
    for (std::size_t i = 0; i < ids.size(); ++i) {
        QString label = tr("Calibrating");
        if (ids.size() > 1)
            label += tr(" Transducer ") + QString::number(i + 1) + QLatin1Char('/')
                + QString::number(ids.size());
        progress->setText(label);
        CalTaskManager manager(m_project, ids[i]);
        manager.writeLastCalibrationValues();
        connect(&manager, &CalTaskManager::onCombiFinished, m_alignView, &DiaAlignView::onCombiFinished);
        connect(&manager, &CalTaskManager::onCalibrationFinished, m_alignView,
            &DiaAlignView::onCombiFinished);
        connect(&manager, &CalTaskManager::onCalibrationStarted, m_alignView,
            &DiaAlignView::onCalibrationStarted);
        const bool finished = manager.runCalibration(*progress);
        if (!manager.logFailure().isEmpty())
            logFailures << manager.logFailure();
        if (!finished) {
            tellLogFailures();
            return false;
        }
        m_project.setCalibrationHistory(ids[i], manager.results());
    }
    tellLogFailures();
    return true;
}

void MainWindow::onCorvane()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    // The run starts by cleaning the lines; its progress is named after that step.
    ProgressScope progress(tr("Clean Lines"), true);
    NoProgress silent;
    Tvl::Util::IProgress &sink = progress.sink() ? *progress.sink() : silent;
    onAlignDialog();
    m_alignView->onCalibrationStarted(-1);
    Filtering(m_project, m_project.projectFile.resultDataFilterSettings, m_project.projectFile.rawDataFilterSettings)
        .run(true, &sink);
    m_project.deriveFilterLimits(true, false, false, false);
    refreshViews(false, true, true);
    calibrateTransducers(-1, &sink);
    refreshViews(false, true, true);
}

void MainWindow::onCleanData()
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    const auto *action = qobject_cast<const QAction *>(sender());
    const bool perLine = !action || action->objectName() != QLatin1String("actionClean_Grid");
    ProgressScope progress(action ? action->text() : tr("Clean Lines"), true);
    Filtering(m_project, m_project.projectFile.resultDataFilterSettings, m_project.projectFile.rawDataFilterSettings)
        .run(perLine, progress.sink());
    m_project.refreshAfterCleaning();
    m_project.deriveFilterLimits(true, false, false, false);
    refreshViews(true, true, true);
}

void MainWindow::onAlignDialog()
{
    m_alignView->show();
    m_alignView->raise();
    m_alignView->activateWindow();
}

void MainWindow::onStartCalibration(int nTransducerID)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    ProgressScope progress(QString(), true);
    NoProgress silent;
    calibrateTransducers(nTransducerID, progress.sink() ? progress.sink() : &silent);
}

void MainWindow::onApplyMountingAngles(int nTransducerID, Tvl::Math::sRotationDef rotation)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    setEnabled(false);
    {
        ProgressScope progress(tr("Calculating"), false);
        NoProgress silent;
        m_project.setTransducerRotation(
            nTransducerID, rotation, true, progress.sink() ? *progress.sink() : silent);
    }
    setEnabled(true);
    refreshViews(false, true, false);
    QApplication::restoreOverrideCursor();
}

void MainWindow::onAdjustDialog()
{
    DiaAdjust dialog(&m_project, this);
    connect(&dialog, &DiaAdjust::onApplyAdjust, this, &MainWindow::onApplyAdjust);
    dialog.exec();
}

void MainWindow::onApplyAdjust(Adjust NewAdjust)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
        ProgressScope progress(tr("Apply Adjust"), false);
        NoProgress silent;
        m_project.applyAdjust(NewAdjust, false, progress.sink() ? *progress.sink() : silent);
    }
    refreshViews();
    QApplication::restoreOverrideCursor();
    updateActions();
}

void MainWindow::onSvpDialog()
{
    const int source = m_project.projectFile.svpSource;
    const QString text = source == 1 ? tr("From Internal Records")
        : source == 2               ? tr("From Multibeam Data")
                                    : m_project.projectFile.svpFile;
    auto *widget = new SoundVeloWidget(m_project.profile, text, m_project.adjust().dSvpOffset,
        m_project.projectFile.rawDataFilterSettings.MaximumDepth);
    // The dialog owns the widget.
    Tvl::Widgets::QWidgetDialog dialog(tr("Sound Velocity Profile"), widget, this, Tvl::Widgets::QWidgetDialog::Close);
    dialog.resize(600, 900);
    dialog.setModal(true);
    dialog.exec();
}

void MainWindow::onPingView()
{
    DiaPingView dialog(&m_project, this);
    dialog.exec();
}

void MainWindow::onReport()
{
    DiaReport dialog(&m_project, this);
    dialog.setScreenshotWidgets(m_chart, m_prh->rollPlot(), m_prh->pitchPlot(), m_prh->headingPlot());
    dialog.exec();
}

void MainWindow::onQualityDialog()
{
    DiaQualityControl dialog(&m_project, this);
    dialog.exec();
}

void MainWindow::onSettingsDialog()
{
    DiaSettings dialog(&m_project, this);
    connect(&dialog, &DiaSettings::onPreviewForcedRollCalArea, m_chart, &ChartView::showForcedRollAreaMarker);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applySettings(dialog.combiSettings(), dialog.rawDataFilterSettings(), dialog.resultDataFilterSettings(),
        dialog.displaySettings());
}

void MainWindow::applySettings(const CombiCreatorSettings &combi, const RawDataFilterSettings &raw,
    const ResultDataFilterSettings &result, const DisplaySettings &display)
{
    BusyGuard guard(m_busy);
    if (!guard.entered())
        return;
    ProjectFile &file = m_project.projectFile;
    const bool combiChanged = combi != file.combiCreatorSettings;
    const bool rawChanged = raw != file.rawDataFilterSettings;
    const bool resultChanged = result != file.resultDataFilterSettings;
    const bool displayChanged = display != file.displaySettings;
    if (combiChanged || rawChanged || resultChanged) {
        int outcome = 0;
        {
            ProgressScope progress(tr("Updating Combinations"), false);
            NoProgress silent;
            outcome = m_project.applySettings(raw, combi, resultChanged, progress.sink() ? *progress.sink() : silent);
        }
        if (outcome == 2)
            showNoCombinationsWarning();
    }
    if (displayChanged)
        m_project.setDisplaySettings(display);
    if (resultChanged)
        file.resultDataFilterSettings = result;
    if (combiChanged || rawChanged || resultChanged || displayChanged) {
        refreshViews();
        m_alignView->loadGui(combiChanged || rawChanged || resultChanged);
        updateActions();
    }
}

void MainWindow::onResetProject()
{
    const QString path = m_project.projectFile.projectFilePath;
    if (!QFileInfo(path).isFile())
        return;
    if (QMessageBox::question(this, tr("Reset Project"),
            tr("Do you want to reset the entire project including calibration results?"),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    QString error;
    if (!m_project.resetProject(&error))
        QMessageBox::warning(this, tr("Reset Project"),
            tr("The project was not reset, its file could not be written:\n") + error);
    // What the file holds is shown: reset, or as it was.
    loadProject(path);
}

void MainWindow::refreshViews(bool rebuildGrid, bool dataChanged, bool zoomToData)
{
    m_combiWidget->setProject(m_project);
    const int32_t transducer = m_combiWidget->currentTransducerID();
    const int combi = m_combiWidget->currentCombiIndex();
    refreshChart(transducer, combi, rebuildGrid, dataChanged, zoomToData);
    m_combiList->Redraw(m_project);
    m_pairList->Redraw(&m_project);
    m_fileList->Redraw(&m_project);
    m_fileList->HighlightFiles(m_project.findCombination(transducer, combi));
    m_prh->resetViews();
    m_prh->setCombination(m_project, transducer, combi);
    if (zoomToData)
        m_prh->rescale();
    const bool sensorHeights = !m_project.workingComputationSettings.empty()
        && m_project.workingComputationSettings.front().height.HeightMode == 3;
    m_statusBar->setModes(m_project.tilted, m_project.geographic, sensorHeights,
        m_project.laserProject, m_project.cellSize);
}

void MainWindow::onCog()
{
    DiaCog dialog(&m_project, this);
    dialog.exec();
}

void MainWindow::onHelp()
{
    const QString message = Tvl::Util::HelpLauncher::failureMessage(
        m_help->showTopic(QString()), m_help->documentPath());
    if (!message.isEmpty())
        QMessageBox::critical(this, QCoreApplication::applicationName(), message);
}

void MainWindow::onAbout()
{
    Tvl::AppUtil::showAboutBox(Tvl::AppUtil::aboutText(), this);
}
