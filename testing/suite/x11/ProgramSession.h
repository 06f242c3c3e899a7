#pragma once

#include "FramedScreen.h"
#include "VirtualDisplay.h"
#include "X11Windows.h"

#include <QImage>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace Tvl::Testing {

// One run of a program of the suite as a user starts it the first time: on an X server of its
// own, with home, settings, data, cache and run-time folders of its own.
class ProgramSession
{
public:
    ProgramSession();
    ~ProgramSession();
    ProgramSession(const ProgramSession &) = delete;
    ProgramSession &operator=(const ProgramSession &) = delete;

    // False with errorText() when the server or the program does not come up.
    bool start(const QString &program, const QStringList &arguments,
        const QSize &screen = QSize(1600, 1200));
    // The same on a screen whose window manager frames the windows (FramedScreen); missing()
    // tells when the server or the manager is not installed.
    bool startFramed(const QString &program, const QStringList &arguments, const FramedDesktop &desktop);
    bool missing() const { return m_framed.missing(); }
    // Until the program shows a window, then a moment for the start-up steps it schedules;
    // false when it ended or showed none in time.
    bool waitForWindow(int timeoutMs, int settleMs);
    // Where the windows lay when the first of them was seen.
    const std::vector<QRect> &firstGeometries() const { return m_first; }
    // The program's shown top-level windows.
    std::vector<unsigned long> shownWindows() const;
    // Where the program's shown windows lie now, and the screen.
    std::vector<QRect> shownGeometries() const;
    QRect geometryOf(unsigned long window) const;
    // With the window manager's frame; the screen without its panels.
    QRect frameGeometryOf(unsigned long window) const { return m_windows->frameGeometryOf(window); }
    QRect workArea() const { return m_windows->workArea(); }
    QRect screenRect() const;
    // The largest shown window: the main window beside dialogs and splash.
    unsigned long mainWindow() const;
    QString titleOf(unsigned long window) const;
    bool isDialog(unsigned long window) const { return m_windows->isDialog(window); }
    QImage grab(unsigned long window) const;
    // Closes the windows as a window manager does, dialogs (the smallest) first; a window that
    // a close request brought up is a question (whether to quit, to save) and gets its default
    // answer. True when the program then ended.
    bool closeAll(int timeoutMs);

    // The home folder the program gets, there before start() so that a test can fill it.
    QString homeFolder() const { return m_folder.path() + QStringLiteral("/home"); }

    QProcess &process() { return m_process; }
    QString output();
    const QString &errorText() const { return m_error; }

private:
    bool launch(const QByteArray &display, const QString &program, const QStringList &arguments);

    QTemporaryDir m_folder;
    VirtualDisplay m_display;
    FramedScreen m_framed;
    std::unique_ptr<X11Windows> m_windows;
    QProcess m_process;
    std::vector<QRect> m_first;
    QString m_output;
    QString m_error;
};

// The environment of a user who never ran the suite, with everything under the folder.
QProcessEnvironment freshUserEnvironment(const QString &folder);

} // namespace Tvl::Testing
