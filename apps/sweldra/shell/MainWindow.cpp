#include "shell/MainWindow.h"

#include "geodesy/GeoTransform.h"
#include "math/Point3D.h"
#include "shell/StartAction.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDockWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <cstdio>

namespace {

std::function<bool(const QString &)> &questionHook()
{
    static std::function<bool(const QString &)> hook;
    return hook;
}

std::function<bool()> &recentProjectsHook()
{
    static std::function<bool()> hook;
    return hook;
}

bool askYes(QWidget *parent, const QString &text)
{
    if (questionHook())
        return questionHook()(text);
    return QMessageBox::question(
               parent, QStringLiteral("Sweldra"), text, QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

void MainWindow::setQuestionHook(std::function<bool(const QString &)> hook)
{
    questionHook() = std::move(hook);
}

void MainWindow::setRecentProjectsHook(std::function<bool()> hook)
{
    recentProjectsHook() = std::move(hook);
}

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Sweldra"));
    setEnabled(false);
    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    QAction *filterAll = edit->addAction(QStringLiteral("Filter Entire Survey"));
    filterAll->setEnabled(false);

    m_undoStack = new QUndoStack(this);
    m_undoStack->setUndoLimit(3);
    m_undoAction = m_undoStack->createUndoAction(this, QString());
    m_redoAction = m_undoStack->createRedoAction(this, QString());
    for (QAction *action : { m_undoAction, m_redoAction })
        action->setShortcutContext(Qt::ApplicationShortcut);
    m_undoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Y")));
    edit->insertAction(filterAll, m_undoAction);
    edit->insertAction(filterAll, m_redoAction);
    edit->insertSeparator(filterAll);

    QDockWidget *chart = addViewDock(QStringLiteral("Chart View"), Qt::LeftDockWidgetArea);
    setCentralWidget(chart);
    QDockWidget *slice = addViewDock(QStringLiteral("Slice View"), Qt::LeftDockWidgetArea);
    QDockWidget *view3d = addViewDock(QStringLiteral("3D View"), Qt::RightDockWidgetArea);
    QDockWidget *filter = addViewDock(QStringLiteral("Filter Control"), Qt::RightDockWidgetArea);
    QDockWidget *geo = addViewDock(QStringLiteral("Geo Locators"), Qt::RightDockWidgetArea);
    QDockWidget *messages = addViewDock(QStringLiteral("Message Center"), Qt::BottomDockWidgetArea);
    messages->hide();
    Q_UNUSED(slice);
    tabifyDockWidget(view3d, filter);
    tabifyDockWidget(filter, geo);
    filter->raise();
    setDockNestingEnabled(true);
    setAnimated(false);

    writeCoordinateSelfTest();
    qDebug() << "Tarvelin Sweldra says Hi";
}

MainWindow::~MainWindow() = default;

QDockWidget *MainWindow::addViewDock(const QString &name, Qt::DockWidgetArea area)
{
    auto *dock = new QDockWidget(name, this);
    dock->setObjectName(name);
    dock->setAccessibleDescription(name);
    dock->setMinimumSize(name == QLatin1String("Chart View") ? QSize(100, 100) : QSize(50, 50));
    dock->setFeatures(dock->features() | QDockWidget::DockWidgetVerticalTitleBar);
    dock->setFocusPolicy(Qt::ClickFocus);
    auto *content = new QWidget(dock);
    content->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    dock->setWidget(content);
    if (name != QLatin1String("Chart View"))
        addDockWidget(area, dock);
    return dock;
}

QDockWidget *MainWindow::dock(const QString &name) const
{
    return findChild<QDockWidget *>(name);
}

QString MainWindow::coordinateSelfTestLine()
{
    Tvl::Math::Point3D p(5.12345678, 52.12345678, 50.123);
    if (auto transform = Tvl::GDALWrapper::GeoTransform::fromEpsg(4326, 28992)) {
        // Heights pass through: the check is of the plane position.
        const double z = p.z;
        transform->transform(p);
        p.z = z;
    }
    return QString::asprintf(
        "(TRAVO y = 52.12345678, x = 5.12345678,50.123) -> (%f,%f,%f) SHOULD BE: "
        "136937.9355,459504.1095,6.8337\n",
        p.x, p.y, p.z);
}

void MainWindow::writeCoordinateSelfTest()
{
    std::fputs(coordinateSelfTestLine().toLatin1().constData(), stdout);
    std::fflush(stdout);
}

void MainWindow::decideStartAction()
{
    decideStartAction(QCoreApplication::arguments());
}

void MainWindow::decideStartAction(const QStringList &arguments)
{
    const char *slot = nullptr;
    switch (startActionFor(arguments)) {
    case StartAction::BatchScript:
        slot = "OnExecuteBatchScript";
        break;
    case StartAction::OpenProject:
        slot = "OpenProjectFromCommandLine";
        break;
    case StartAction::RecentProjects:
        slot = "OnOpenRecentFileDialogOnStartup";
        break;
    }
    QTimer::singleShot(StartDelayMs, this,
        [this, slot] { QMetaObject::invokeMethod(this, slot, Qt::DirectConnection); });
}

void MainWindow::OnExecuteBatchScript()
{
    m_slotsRun << QStringLiteral("OnExecuteBatchScript");
    setEnabled(true);
}

void MainWindow::OpenProjectFromCommandLine()
{
    m_slotsRun << QStringLiteral("OpenProjectFromCommandLine");
    setEnabled(true);
}

void MainWindow::OnOpenRecentFileDialogOnStartup()
{
    m_slotsRun << QStringLiteral("OnOpenRecentFileDialogOnStartup");
    setEnabled(true);
    showRecentProjectsDialog(true);
}

void MainWindow::OnOpenRecentFileDialog()
{
    m_slotsRun << QStringLiteral("OnOpenRecentFileDialog");
    showRecentProjectsDialog(false);
}

void MainWindow::OnChanged(int change)
{
    m_slotsRun << QStringLiteral("OnChanged(%1)").arg(change);
}

void MainWindow::showRecentProjectsDialog(bool atStartup)
{
    bool accepted = false;
    if (recentProjectsHook()) {
        accepted = recentProjectsHook()();
    } else {
        QDialog dialog(this);
        dialog.setWindowTitle(QStringLiteral("Recent Projects"));
        auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &dialog);
        connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
        (new QVBoxLayout(&dialog))->addWidget(buttons);
        accepted = dialog.exec() == QDialog::Accepted;
    }
    if (accepted || !atStartup)
        return;
    QSettings settings;
    settings.beginGroup(QStringLiteral("recentfiles"));
    settings.setValue(QStringLiteral("files"), m_recentProjects);
    settings.endGroup();
    settings.sync();
    QCoreApplication::quit();
}

void MainWindow::saveSettings()
{
    QSettings settings;
    settings.setValue(QStringLiteral("Layout"), saveState());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    if (!settings.contains(QStringLiteral("DefaultLayout")))
        settings.setValue(QStringLiteral("DefaultLayout"), saveState());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!askYes(this, QStringLiteral("Do you really want to quit?"))) {
        event->ignore();
        return;
    }
    // No project can be open yet, so there is nothing to close or save but the window's state.
    saveSettings();
    event->accept();
}
