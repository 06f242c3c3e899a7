// Programs started bare on the screens of laptops whose window manager frames their windows
// with a title bar: every window, its title bar and its status bar, lies on the screen's work
// area once framed.

#include "ProgramSession.h"

#include "testing/ReferenceTool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QRect>
#include <QSize>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

using Tvl::Testing::FramedDesktop;
using Tvl::Testing::ProgramSession;

namespace {

// Each name is both the executable's file name beside this test and the start of the case name, so
// it must be valid in a GoogleTest name.
const char *const programs[] = { "Corvane", "Gantrel", "Sweldra" };

// Size first, then position: QRect(10, 20, 800, 600) gives "800x600 at 10,20".
std::string text(const QRect &rect)
{
    return std::to_string(rect.width()) + "x" + std::to_string(rect.height()) + " at " + std::to_string(rect.x())
        + "," + std::to_string(rect.y());
}

// Holds no state; the tuple's order must match that of Combine() below.
class FramedMainWindowTest : public ::testing::TestWithParam<std::tuple<const char *, FramedDesktop>>
{
};

} // namespace

TEST_P(FramedMainWindowTest, EveryWindowLiesOnTheScreenOnceFramed)
{
    const QString name = QString::fromLatin1(std::get<0>(GetParam()));
    const FramedDesktop &desktop = std::get<1>(GetParam());
    const QString path = QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
    ASSERT_TRUE(QFileInfo(path).isExecutable()) << path.toStdString();
    ProgramSession session;
    // A failed start is split in two: a missing tool goes to its own macro, anything else fails
    // the test with the session's error.
    if (!session.startFramed(path, QStringList(), desktop)) {
        if (session.missing())
            TVL_MISSING_TOOL(session.errorText().toStdString());
        FAIL() << session.errorText().toStdString();
    }
    ASSERT_TRUE(session.waitForWindow(90000, 2500)) << "no window shown:\n" << session.output().toStdString();
    const QRect area = session.workArea();
    ASSERT_FALSE(area.isEmpty());
    // On a busy machine the manager may frame the windows after the program's start settled.
    const auto anyFramed = [&session] {
        // The list is fetched anew on each call, so windows that appear during the wait count too.
        // A window is taken as framed when its frame differs from its own geometry, as when a
        // title bar adds height.
        const std::vector<unsigned long> shown = session.shownWindows();
        return std::any_of(shown.begin(), shown.end(),
            [&session](unsigned long window) { return session.frameGeometryOf(window) != session.geometryOf(window); });
    };
    // Skipped when a frame is already there. Otherwise it polls every 50 ms for up to 10 s;
    // running out of time is no failure here, but leaves it to the check of framed after the loop.
    if (!anyFramed()) {
        QDeadlineTimer framing(10000);
        while (!anyFramed() && !framing.hasExpired())
            QThread::msleep(50);
        // The program fits its windows once framed.
        QThread::msleep(1500);
    }
    bool framed = false;
    for (const unsigned long window : session.shownWindows()) {
        const QRect frame = session.frameGeometryOf(window);
        framed = framed || frame != session.geometryOf(window);
        // Edges are inclusive: in a work area of 1000x700 at 0,0 a frame of that size fits at 0,0
        // but not at 0,1. An expectation, not an assertion, so the remaining windows are still
        // checked and the program is still closed.
        EXPECT_TRUE(area.contains(frame)) << session.titleOf(window).toStdString() << ": its frame of " << text(frame)
                                          << " reaches past the work area " << text(area);
    }
    // Without this, an empty window list or bare windows that happen to fit would pass unnoticed.
    EXPECT_TRUE(framed) << "no window manager framed the windows";
    EXPECT_TRUE(session.closeAll(60000)) << session.output().toStdString();
}

// Every program runs on every desktop, each pair as its own case with a fresh session.
INSTANTIATE_TEST_SUITE_P(Programs, FramedMainWindowTest,
    ::testing::Combine(::testing::ValuesIn(programs), ::testing::ValuesIn(Tvl::Testing::framedDesktops())),
    [](const ::testing::TestParamInfo<std::tuple<const char *, FramedDesktop>> &info) {
        return std::string(std::get<0>(info.param)) + "_" + Tvl::Testing::framedDesktopName(std::get<1>(info.param));
    });
