#pragma once

// Tests of windows on the screens of laptops whose window manager frames them (FramedScreen):
// the run of a suite's tests on each such screen, the fixture those tests use (they skip in
// every other run) and their check of a window. Links suite_x11 and tvl_util_widgets.

#include "FramedScreen.h"
#include "X11Windows.h"

#include "testing/ReferenceTool.h"
#include "testing/WidgetScreenshot.h"
#include "testing/WindowOnScreen.h"
#include "util/widgets/ScreenFitFilter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSize>
#include <QString>
#include <QThread>
#include <QWidget>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Tvl::Testing {

// Threads that keep that many cores busy while it lasts: on a loaded machine a window manager
// and a program take their turns later, and in other orders, than on an idle one.
class BusyCores
{
public:
    explicit BusyCores(int count)
    {
        for (int i = 0; i < count; ++i) {
            m_threads.emplace_back([this] {
                while (!m_stop.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~BusyCores()
    {
        m_stop = true;
        for (std::thread &thread : m_threads)
            thread.join();
    }
    BusyCores(const BusyCores &) = delete;
    BusyCores &operator=(const BusyCores &) = delete;

private:
    std::atomic<bool> m_stop { false };
    std::vector<std::thread> m_threads;
};

// The tests of the filter pass on the desktop, each run repeat times, while busy cores are kept
// busy; skipped where Xvfb or the window manager is not installed (failed under CI, which
// installs them).
inline void expectPassOnFramedDesktop(const QString &filter, const FramedDesktop &desktop, int repeat = 1, int busy = 0)
{
    FramedScreen screen;
    if (!screen.start(desktop, 20000)) {
        if (screen.missing())
            TVL_MISSING_TOOL(screen.errorText().toStdString());
        FAIL() << screen.errorText().toStdString();
    }
    const BusyCores load(busy);
    const FramedScreen::Run run = screen.runTests(filter, 150000, repeat);
    EXPECT_TRUE(run.finished) << run.output.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ]"))) << run.output.toStdString();
    EXPECT_FALSE(run.output.contains(QStringLiteral("[  SKIPPED ]"))) << run.output.toStdString();
}

// The name of a test run on a desktop: its manager and screen.
struct FramedDesktopTestName
{
    std::string operator()(const ::testing::TestParamInfo<FramedDesktop> &info) const
    {
        return framedDesktopName(info.param);
    }
};

// A screenshot's name with the window manager and the screen's size.
inline QString framedShot(const QString &name)
{
    const QSize size = framedScreenSize();
    const QString panel = framedScreenPanel() > 0 ? QStringLiteral("_panel%1").arg(framedScreenPanel()) : QString();
    return QStringLiteral("framed_%1_%2_%3x%4%5")
        .arg(name, framedScreenManager())
        .arg(size.width())
        .arg(size.height())
        .arg(panel);
}

// The tests run on a framed screen, with the screen filter every program installs, set up as
// the fixture Base sets them up (a test file's own fixture, or none).
template <class Base = ::testing::Test>
class OnFramedScreenOf : public Base
{
protected:
    void SetUp() override
    {
        if (framedScreenSize().isEmpty())
            GTEST_SKIP() << "runs on the framed screens the test of its suite starts";
        Base::SetUp();
        qApp->installEventFilter(&m_filter);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_filter);
        Base::TearDown();
    }

    static QString shot(const QString &name) { return framedShot(name); }

private:
    Tvl::Util::ScreenFitFilter m_filter { nullptr };
};

using OnFramedScreen = OnFramedScreenOf<>;

// The window shown (or the one already shown) on the framed screen: its frame as the X server
// has it once the window manager framed it and the frame stayed for a moment; null where no
// manager framed it in time.
inline QRect settledFramedFrame(QWidget &window)
{
    window.show();
    const X11Windows screen(qgetenv("DISPLAY"));
    const unsigned long id = window.winId();
    QElapsedTimer waited;
    waited.start();
    QElapsedTimer still;
    still.start();
    QRect last = screen.frameGeometryOf(id);
    while (waited.elapsed() < 8000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
        const QRect now = screen.frameGeometryOf(id);
        if (now != last || !screen.isFramed(id)) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= 300) {
            break;
        }
    }
    return screen.isFramed(id) ? last : QRect();
}

// The window shown (or the one already shown) on the framed screen, once the window manager
// framed it and its frame stayed for a moment: whether the frame and every button lie on the
// screen's work area, all as the X server has them. The window stays open.
inline ::testing::AssertionResult framedOnScreen(QWidget &window, const QString &shot)
{
    const QRect frame = settledFramedFrame(window);
    if (frame.isNull())
        return ::testing::AssertionFailure() << "no window manager framed \"" << window.windowTitle().toStdString() << "\"";
    screenshot(window, shot);
    const X11Windows screen(qgetenv("DISPLAY"));
    return liesWithin(window, frame, screen.geometryOf(window.winId()).topLeft(), screen.workArea())
        << " (" << frame.width() << "x" << frame.height() << " at " << frame.x() << "," << frame.y() << ")";
}

// Takes off the fits the screen filter set up as the window was shown (a window that fits is
// not changed at its show), so that from then on the manager alone places and frames it: where
// a window lies by the manager's own rules. Call right after show().
inline void leaveToTheManager(QWidget &window)
{
    delete window.findChild<QObject *>(QStringLiteral("tvlFrameFit"), Qt::FindDirectChildrenOnly);
}

// A window made by make, shown on the framed screen, lies on it where the manager alone puts
// the same window (made and shown once more first) where that place lies on the work area: the
// fits move no window that the manager placed where it fits.
inline ::testing::AssertionResult keepsTheManagersPlace(
    const std::function<std::unique_ptr<QWidget>()> &make, const QString &shot)
{
    QRect alone;
    {
        const std::unique_ptr<QWidget> window = make();
        window->show();
        leaveToTheManager(*window);
        alone = settledFramedFrame(*window);
    }
    const std::unique_ptr<QWidget> window = make();
    ::testing::AssertionResult fits = framedOnScreen(*window, shot);
    if (!fits)
        return fits;
    const X11Windows screen(qgetenv("DISPLAY"));
    const QRect frame = screen.frameGeometryOf(window->winId());
    if (frame != alone && screen.workArea().contains(alone)) {
        return ::testing::AssertionFailure()
            << "\"" << window->windowTitle().toStdString() << "\" lies at " << frame.x() << "," << frame.y()
            << ", the manager alone puts it at " << alone.x() << "," << alone.y() << " (" << alone.width() << "x"
            << alone.height() << ")";
    }
    return ::testing::AssertionSuccess();
}

} // namespace Tvl::Testing

// The test that runs the tests of the suite (a fixture OnFramedScreenOf<...>) on each framed
// desktop, one test each; they skip in every other run.
#define TVL_FRAMED_SCREENS_RUN(suite)                                                            \
    class suite##Run : public ::testing::TestWithParam<Tvl::Testing::FramedDesktop>              \
    {                                                                                            \
    };                                                                                           \
    INSTANTIATE_TEST_SUITE_P(Desktops, suite##Run,                                               \
        ::testing::ValuesIn(Tvl::Testing::framedDesktops()), Tvl::Testing::FramedDesktopTestName()); \
    TEST_P(suite##Run, PassesOnFramedLaptopScreens)                                              \
    {                                                                                            \
        Tvl::Testing::expectPassOnFramedDesktop(QStringLiteral(#suite ".*"), GetParam());        \
    }
