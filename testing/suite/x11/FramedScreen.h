#pragma once

#include "VirtualDisplay.h"
#include "X11Windows.h"

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace Tvl::Testing {

// An X server of the test's own with a window manager (openbox) that frames every window with a
// title bar once it is mapped, as a user's desktop does; the offscreen platform frames nothing.
class FramedScreen
{
public:
    FramedScreen();
    ~FramedScreen();
    FramedScreen(const FramedScreen &) = delete;
    FramedScreen &operator=(const FramedScreen &) = delete;

    // False with errorText() when the server or the window manager did not come up; missing()
    // then tells whether one of them is not installed (a test skips rather than fails).
    // A panel of that height keeps the screen's bottom, as a task bar does.
    bool start(const QSize &size, int timeoutMs, int panel = 0);
    bool missing() const { return m_missing; }
    const QByteArray &name() const { return m_display.name(); }
    const QString &errorText() const { return m_error; }

    // This test program run once more on the screen (the xcb platform), with the tests the
    // filter names: whether it ended in time, its exit code and what it wrote.
    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QString output;
    };
    Run runTests(const QString &filter, int timeoutMs) const;

private:
    VirtualDisplay m_display;
    QProcess m_manager;
    QTemporaryDir m_folder;
    std::unique_ptr<X11Windows> m_panel;
    QSize m_size;
    int m_panelHeight = 0;
    bool m_missing = false;
    QString m_error;
};

// The size of the framed screen this program was run on by FramedScreen::runTests; empty in
// every other run, where the tests meant for that screen skip.
QSize framedScreenSize();
// The height of its panel; 0 without one.
int framedScreenPanel();

} // namespace Tvl::Testing
