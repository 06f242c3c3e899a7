#pragma once

#include "VirtualDisplay.h"
#include "X11Windows.h"

#include <QByteArray>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace Tvl::Testing {

// The window managers of users' desktops that a framed screen can run, each as it starts
// without a configuration of the user's: openbox, fluxbox, icewm, xfwm4, metacity, mutter.
const QStringList &framedManagers();

// A laptop's desktop: its window manager, its screen and the height of a task bar of the
// test's own along the screen's bottom (none at 0).
struct FramedDesktop
{
    QString manager;
    QSize size;
    int panel = 0;
};

// "openbox_1280x720", "icewm_1024x768_panel26": a test's name.
std::string framedDesktopName(const FramedDesktop &desktop);
// The same in a test's messages.
inline void PrintTo(const FramedDesktop &desktop, std::ostream *out)
{
    *out << framedDesktopName(desktop);
}

// The desktops a suite's framed tests run on. TVL_FRAMED_DESKTOPS=all: every manager on every
// laptop screen (1280x720, 1366x768, 1024x768); a list of managers ("fluxbox,mutter"): those
// on every screen; unset: openbox on every screen, mutter on 1280x720, metacity on 1366x768 and
// xfwm4 on 1024x768.
std::vector<FramedDesktop> framedDesktops();

// An X server of the test's own with a window manager that frames every window with a title bar
// once it is mapped, as a user's desktop does; the offscreen platform frames nothing.
class FramedScreen
{
public:
    FramedScreen();
    ~FramedScreen();
    FramedScreen(const FramedScreen &) = delete;
    FramedScreen &operator=(const FramedScreen &) = delete;

    // False with errorText() when the server or the window manager did not come up; missing()
    // then tells whether one of them is not installed (a test skips rather than fails).
    bool start(const FramedDesktop &desktop, int timeoutMs);
    bool missing() const { return m_missing; }
    const QByteArray &name() const { return m_display.name(); }
    const QString &errorText() const { return m_error; }

    // This test program run once more on the screen (the xcb platform), with the tests the
    // filter names, each repeat times: whether it ended in time, its exit code and what it wrote.
    struct Run
    {
        bool finished = false;
        int exitCode = -1;
        QString output;
    };
    Run runTests(const QString &filter, int timeoutMs, int repeat = 1) const;

private:
    bool startManager(const QString &manager, int timeoutMs);

    VirtualDisplay m_display;
    QProcess m_manager;
    QTemporaryDir m_folder;
    std::unique_ptr<X11Windows> m_panel;
    FramedDesktop m_desktop;
    bool m_missing = false;
    QString m_error;
};

// The size of the framed screen this program was run on by FramedScreen::runTests; empty in
// every other run, where the tests meant for that screen skip.
QSize framedScreenSize();
// The height of its panel; 0 without one.
int framedScreenPanel();
// Its window manager; empty where framedScreenSize() is.
QString framedScreenManager();

} // namespace Tvl::Testing
