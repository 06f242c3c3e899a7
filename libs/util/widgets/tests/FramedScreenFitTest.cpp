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
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWizard>

#include <QElapsedTimer>
#include <QEvent>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using ScreenFitOnFramedScreen = Tvl::Testing::OnFramedScreen;

QDialogButtonBox *okCancel(QWidget *parent)
{
    return new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, parent);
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
    window.setWindowTitle(QStringLiteral("Main"));
    window.setCentralWidget(new QListWidget(&window));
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
// only a window that grows past the free area is fitted again.
TEST_F(ScreenFitOnFramedScreen, ADialogPutPartlyOffTheScreenStaysWhenItShrinks)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Put aside"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QListWidget(&dialog));
    layout->addWidget(okCancel(&dialog));
    dialog.resize(400, 300);
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(dialog, shot(QStringLiteral("put_aside"))));
    const QRect area = dialog.screen()->availableGeometry();
    dialog.move(area.right() - 150, area.top() + 100);
    const QRect aside = settledFrame(dialog);
    ASSERT_GT(aside.right(), area.right()) << "the window manager kept the window on the screen";
    dialog.resize(360, 300);
    const QRect shrunk = settledFrame(dialog);
    EXPECT_EQ(shrunk.topLeft(), aside.topLeft());
    EXPECT_EQ(shrunk.width(), aside.width() - 40);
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
    EXPECT_EQ(settledFrame(dialog).top(), dialog.screen()->availableGeometry().top());
}

// A main window maximised by the window manager stays maximised, and shown normal again it
// takes the size it had, on the screen.
TEST_F(ScreenFitOnFramedScreen, AMainWindowMaximisedAndBackKeepsItsGeometry)
{
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Maximised"));
    window.setCentralWidget(new QListWidget(&window));
    window.resize(600, 400);
    ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("before_maximised"))));
    const QSize normal = window.size();
    window.setWindowState(Qt::WindowMaximized);
    const QRect maximised = settledFrame(window);
    const QRect work = Tvl::Testing::X11Windows(qgetenv("DISPLAY")).workArea();
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(maximised, work);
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
        window.setWindowTitle(QStringLiteral("Saved"));
        window.setCentralWidget(new QListWidget(&window));
        window.setGeometry(120, 90, 700, 450);
        ASSERT_TRUE(Tvl::Testing::framedOnScreen(window, shot(QStringLiteral("saved_geometry"))));
        left = settledFrame(window);
        saved = window.saveGeometry();
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Restored"));
    window.setCentralWidget(new QListWidget(&window));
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
