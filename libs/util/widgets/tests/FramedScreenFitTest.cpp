// Windows shown on a laptop's screen whose window manager frames them with a title bar after
// they are shown, as the user's desktop does (Xvfb with each common window manager, the xcb
// platform): the frame and every button lie on the screen once framed, and again when a
// wizard's page or a tab makes the window grow.

#include "FramedScreenTests.h"

#include "util/widgets/WindowGeometry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <QWizard>

#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using ScreenFitOnFramedScreen = Tvl::Testing::OnFramedScreen;

QDialogButtonBox *okCancel(QWidget *parent)
{
    return new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
}

// A main window of the title, a list filling it.
void holdList(QMainWindow &window, const QString &title)
{
    window.setWindowTitle(title);
    window.setCentralWidget(new QListWidget(&window));
}

// The window's frame as the X server has it once it stayed for a moment.
QRect settledFrame(QWidget &window)
{
    const Tvl::Testing::X11Windows screen(qgetenv("DISPLAY"));
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRect last = screen.frameGeometryOf(window.winId());
    while (waited.elapsed() < 4000 && still.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        if (const QRect now = screen.frameGeometryOf(window.winId()); now != last) {
            last = now;
            still.restart();
        }
    }
    return last;
}

} // namespace

// Run on laptop screens framed by each window manager.
TVL_FRAMED_SCREENS_RUN(ScreenFitOnFramedScreen)

// With a task bar of 26 pixels along the bottom, as a desktop's panel keeps: the free area is
// 1280x694.
TEST(ScreenFitOnFramedScreenWithATaskBarRun, PassesOnAFramedScreenWithATaskBar)
{
    Tvl::Testing::expectPassOnFramedDesktop(
        QStringLiteral("ScreenFitOnFramedScreen.*"), { QStringLiteral("openbox"), QSize(1280, 720), 26 });
}

// The windows fitted again just as a manager frames them or as they grow, and one the manager
// places, each shown twelve times on a busy machine: the moment of the framing varies from run
// to run, most there.
class ScreenFitRepeatedOnFramedScreenRun : public ::testing::TestWithParam<Tvl::Testing::FramedDesktop>
{
};

INSTANTIATE_TEST_SUITE_P(Desktops, ScreenFitRepeatedOnFramedScreenRun,
    ::testing::Values(Tvl::Testing::FramedDesktop { QStringLiteral("openbox"), QSize(1280, 720) },
        Tvl::Testing::FramedDesktop { QStringLiteral("openbox"), QSize(1366, 768) },
        Tvl::Testing::FramedDesktop { QStringLiteral("icewm"), QSize(1280, 720) },
        Tvl::Testing::FramedDesktop { QStringLiteral("icewm"), QSize(1366, 768) }),
    Tvl::Testing::FramedDesktopTestName());

TEST_P(ScreenFitRepeatedOnFramedScreenRun, TheTitleBarStaysOnTheScreen)
{
    Tvl::Testing::expectPassOnFramedDesktop(QStringLiteral("ScreenFitOnFramedScreen.AWizardWithATallPage:"
                                                           "ScreenFitOnFramedScreen.AFixedDialogTallerThanTheScreenSettles"),
        GetParam(), 12, 2);
}

TEST_P(ScreenFitRepeatedOnFramedScreenRun, ADialogKeepsTheManagersPlace)
{
    Tvl::Testing::expectPassOnFramedDesktop(
        QStringLiteral("ScreenFitOnFramedScreen.ADialogTheManagerPlacedKeepsItsPlace"), GetParam(), 12, 2);
}

// 40 fields, more than the screen holds: they scroll, OK and Cancel below them on the screen.
TEST_F(ScreenFitOnFramedScreen, ADialogOfFortyFields)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Forty fields"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *form = new QFormLayout;
    for (int i = 0; i < 40; ++i)
        form->addRow(QStringLiteral("Field %1").arg(i + 1), new QLineEdit(&dialog));
    layout->addLayout(form);
    layout->addWidget(okCancel(&dialog));
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("forty_fields"))));
}

// A dialog whose list asks for more height than the screen has, though it can shrink.
TEST_F(ScreenFitOnFramedScreen, ADialogTallerThanTheScreen)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Tall list"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QListWidget(&dialog));
    layout->addWidget(okCancel(&dialog));
    dialog.resize(490, 2000);
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("tall_list"))));
}

// A main window as large as the screen at its corner: its title bar and status bar on it.
TEST_F(ScreenFitOnFramedScreen, AMainWindowAsLargeAsTheScreen)
{
    QMainWindow window;
    holdList(window, QStringLiteral("Main"));
    window.statusBar()->addPermanentWidget(new QLabel(QStringLiteral("status"), &window));
    window.setGeometry(QRect(QPoint(0, 0), Tvl::Testing::framedScreenSize()));
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("main_window"))));
    const QWidget *status = window.statusBar();
    EXPECT_TRUE(window.screen()->availableGeometry().contains(
        QRect(status->mapToGlobal(QPoint(0, 0)), status->size())));
}

// A wizard whose second page is taller than the screen (a page of settings): every page, its
// Back, Next, Finish and Cancel on the screen.
TEST_F(ScreenFitOnFramedScreen, AWizardWithATallPage)
{
    QWizard wizard;
    wizard.setWindowTitle(QStringLiteral("Wizard"));
    wizard.setOption(QWizard::HaveFinishButtonOnEarlyPages);
    for (const int groups : { 1, 6, 2 }) {
        auto *page = new QWizardPage(&wizard);
        page->setTitle(QStringLiteral("%1 groups").arg(groups));
        auto *layout = new QVBoxLayout(page);
        for (int i = 0; i < groups; ++i) {
            auto *box = new QGroupBox(QStringLiteral("Group %1").arg(i + 1), page);
            box->setMinimumHeight(150);
            layout->addWidget(box);
        }
        wizard.addPage(page);
    }
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        if (page > 0)
            wizard.next();
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(wizard, shot(QLatin1String(page == 1 ? "wizard_tall_page" : "wizard_page"))));
    }
}

// A dialog whose second tab is taller than the screen: shown on the first, then the second.
TEST_F(ScreenFitOnFramedScreen, ADialogWhoseTabGrowsIt)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Tabs"));
    auto *layout = new QVBoxLayout(&dialog);
    auto *tabs = new QTabWidget(&dialog);
    tabs->addTab(new QLabel(QStringLiteral("small"), tabs), QStringLiteral("Small"));
    auto *tall = new QWidget(tabs);
    auto *fields = new QVBoxLayout(tall);
    for (int i = 0; i < 6; ++i) {
        auto *box = new QGroupBox(QStringLiteral("Group %1").arg(i + 1), tall);
        box->setMinimumHeight(150);
        fields->addWidget(box);
    }
    tabs->addTab(tall, QStringLiteral("Tall"));
    layout->addWidget(tabs);
    layout->addWidget(okCancel(&dialog));
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("tabs_small"))));
    tabs->setCurrentIndex(1);
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("tabs_tall"))));
}

// A dialog the user put partly beyond the screen's right edge stays there when it gets smaller:
// only a window that grows past the free area is fitted again. It lies where the manager alone
// leaves it (some managers keep every window they move or resize on the screen).
TEST_F(ScreenFitOnFramedScreen, ADialogPutPartlyOffTheScreenStaysWhenItShrinks)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto putAsideAndShrunk = [&](bool alone) {
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Put aside"));
        auto *layout = new QVBoxLayout(&dialog);
        layout->addWidget(new QListWidget(&dialog));
        layout->addWidget(okCancel(&dialog));
        dialog.resize(400, 300);
        dialog.show();
        if (alone)
            Tvl::Testing::leaveToTheManager(dialog);
        EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("put_aside"))));
        // By its frame, as the user drags it (QWidget::move reckons with a frame Qt may not
        // know yet).
        dialog.windowHandle()->setFramePosition(QPoint(area.right() - 150, area.top() + 100));
        const QRect aside = settledFrame(dialog);
        dialog.resize(360, 300);
        return std::make_pair(aside, settledFrame(dialog));
    };
    const auto [asideAlone, shrunkAlone] = putAsideAndShrunk(true);
    const auto [aside, shrunk] = putAsideAndShrunk(false);
    EXPECT_EQ(aside, asideAlone);
    EXPECT_EQ(shrunk, shrunkAlone);
    EXPECT_EQ(shrunk.width(), aside.width() - 40);
}

// A dialog that asks for no place of its own, shown over its main window, lies where the manager
// puts it: framing it, Qt reports passing places (the screen's corner) before the manager's.
TEST_F(ScreenFitOnFramedScreen, ADialogTheManagerPlacedKeepsItsPlace)
{
    QMainWindow main;
    holdList(main, QStringLiteral("Owner"));
    main.resize(700, 450);
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(main, shot(QStringLiteral("owner"))));
    EXPECT_TRUE(Tvl::Testing::keepsTheManagersPlace(
        [&main] {
            auto dialog = std::make_unique<QDialog>(&main);
            dialog->setWindowTitle(QStringLiteral("Placed"));
            auto *layout = new QVBoxLayout(dialog.get());
            layout->addWidget(new QListWidget(dialog.get()));
            layout->addWidget(okCancel(dialog.get()));
            dialog->resize(530, 530);
            // As exec() shows it.
            dialog->setModal(true);
            return std::unique_ptr<QWidget>(std::move(dialog));
        },
        shot(QStringLiteral("placed"))));
}

namespace {

// Counts the moves and resizes of the window it watches.
class MoveCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::Move || event->type() == QEvent::Resize;
        return false;
    }
};

} // namespace

// A dialog of a fixed size taller than the screen cannot be fitted: it is put at the free area's
// top once framed, and then left alone rather than moved again and again.
TEST_F(ScreenFitOnFramedScreen, AFixedDialogTallerThanTheScreenSettles)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Fixed"));
    dialog.setFixedSize(400, Tvl::Testing::framedScreenSize().height() + 200);
    dialog.show();
    settledFrame(dialog);
    MoveCounter counter;
    dialog.installEventFilter(&counter);
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 1500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_LE(counter.count, 2);
    const int top = dialog.screen()->availableGeometry().top();
    // icewm holds a window taller than the free area with its content's top at the area's top,
    // however the window asks to lie (its LimitPosition): the title bar above it.
    const QRect frame = settledFrame(dialog);
    if (Tvl::Testing::framedScreenManager() == QLatin1String("icewm"))
        EXPECT_EQ(Tvl::Testing::X11Windows(qgetenv("DISPLAY")).geometryOf(dialog.winId()).top(), top);
    else
        EXPECT_EQ(frame.top(), top);
}

// A main window maximised by the window manager stays maximised, and shown normal again it
// takes the size it had, on the screen.
TEST_F(ScreenFitOnFramedScreen, AMainWindowMaximisedAndBackKeepsItsGeometry)
{
    QMainWindow window;
    holdList(window, QStringLiteral("Maximised"));
    window.resize(600, 400);
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("before_maximised"))));
    const QSize normal = window.size();
    window.setWindowState(Qt::WindowMaximized);
    const QRect maximised = settledFrame(window);
    const Tvl::Testing::X11Windows screen(qgetenv("DISPLAY"));
    const QRect work = screen.workArea();
    EXPECT_TRUE(window.isMaximized());
    // Some managers keep the borders of a maximised window beyond the area's edges (icewm).
    EXPECT_TRUE(maximised.contains(work));
    EXPECT_TRUE(work.contains(screen.geometryOf(window.winId())));
    window.setWindowState(Qt::WindowNoState);
    settledFrame(window);
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.size(), normal);
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("after_maximised"))));
}

// A main window's geometry saved at its close and restored at the next opening, where it fits
// the screen with its frame, opens where and as large as the user left it.
TEST_F(ScreenFitOnFramedScreen, ARestoredGeometryThatFitsIsKept)
{
    QByteArray saved;
    QRect left;
    {
        QMainWindow window;
        holdList(window, QStringLiteral("Saved"));
        window.setGeometry(120, 90, 700, 450);
        ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("saved_geometry"))));
        left = settledFrame(window);
        saved = window.saveGeometry();
    }
    QMainWindow window;
    holdList(window, QStringLiteral("Restored"));
    Tvl::Util::restoreGeometryBytes(&window, saved);
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("restored_geometry"))));
    EXPECT_EQ(settledFrame(window), left);
}

namespace {

// A dialog that sets its own size as it is shown, after the screen filter saw the show.
class SizedOnShow : public QDialog
{
protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        resize(450, 1500);
    }
};

} // namespace

// Such a dialog, taller than the screen though its list can shrink, is fitted once framed.
TEST_F(ScreenFitOnFramedScreen, ADialogSizedAsItIsShown)
{
    SizedOnShow dialog;
    dialog.setWindowTitle(QStringLiteral("Sized on show"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QListWidget(&dialog));
    layout->addWidget(okCancel(&dialog));
    EXPECT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("sized_on_show"))));
}
