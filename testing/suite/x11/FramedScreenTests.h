#pragma once

// Tests of windows on the screens of laptops framed by a window manager (FramedScreen): a test
// that starts the screens and runs this program's tests of a filter on each, and the fixture of
// those tests, which skip in every other run. Links suite_x11 and tvl_util_widgets.

#include "FramedScreen.h"

#include "util/widgets/ScreenFitFilter.h"

#include <QApplication>
#include <QSize>
#include <QString>

#include <gtest/gtest.h>

namespace Tvl::Testing {

// The free area a 1920x1080 laptop screen at 150 % leaves, and a common laptop's screen.
inline const QSize framedScreens[] = { QSize(1280, 720), QSize(1366, 768) };

// The tests of the filter pass on each screen; skipped where Xvfb or openbox is missing.
inline void expectPassOnFramedScreens(const QString &filter)
{
    for (const QSize &size : framedScreens) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        FramedScreen screen;
        if (!screen.start(size, 20000)) {
            if (screen.missing())
                GTEST_SKIP() << screen.errorText().toStdString();
            FAIL() << screen.errorText().toStdString();
        }
        const FramedScreen::Run run = screen.runTests(filter, 150000);
        EXPECT_TRUE(run.finished) << run.output.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(QStringLiteral("[  PASSED  ]"))) << run.output.toStdString();
        EXPECT_FALSE(run.output.contains(QStringLiteral("[  SKIPPED ]"))) << run.output.toStdString();
    }
}

// The tests run on a framed screen, with the screen filter every program installs.
class OnFramedScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (framedScreenSize().isEmpty())
            GTEST_SKIP() << "runs on the framed screens the test of its suite starts";
        qApp->installEventFilter(&m_filter);
    }
    void TearDown() override { qApp->removeEventFilter(&m_filter); }

    // A screenshot's name with the screen's size.
    static QString shot(const QString &name)
    {
        const QSize size = framedScreenSize();
        return QStringLiteral("framed_%1_%2x%3").arg(name).arg(size.width()).arg(size.height());
    }

private:
    Tvl::Util::ScreenFitFilter m_filter { nullptr };
};

} // namespace Tvl::Testing
