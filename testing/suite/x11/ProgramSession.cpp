/*
 * Runs one program on an X server of its own and lets a test look at its windows. Both ways of
 * starting bring up a server and then share launch(), which opens a second connection for
 * observing and starts the process in a fresh user's environment. The window queries go through
 * that connection, so they need a start that got as far as launch(). waitForWindow() and
 * closeAll() pace their polling by waiting on the process, which lets them notice at once when it
 * ends.
 */
#include "ProgramSession.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QSize>

#include <algorithm>
#include <vector>

namespace Tvl::Testing {

namespace {

// The smallest of the shown windows that are not passed over.
unsigned long smallestWindow(const X11Windows &windows, const std::vector<unsigned long> &shown,
    const std::vector<unsigned long> &passed = {})
{
    // Zero stands for "no window", the result when the list is empty or all of it is passed over.
    // Of windows of 1600x1200 and 400x200 the second wins with 80000 pixels.
    unsigned long smallest = 0;
    qint64 area = -1;
    for (unsigned long window : shown) {
        if (std::find(passed.begin(), passed.end(), window) != passed.end())
            continue;
        const QSize size = windows.sizeOf(window);
        const qint64 a = qint64(size.width()) * size.height();
        if (area < 0 || a < area) {
            area = a;
            smallest = window;
        }
    }
    return smallest;
}

} // namespace

QProcessEnvironment freshUserEnvironment(const QString &folder)
{
    // Starting from the test's own environment keeps settings such as PATH; the lines below
    // replace the variables that lead to the user's own folders.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString home = folder + QStringLiteral("/home");
    const QString runtime = folder + QStringLiteral("/runtime");
    // An existing folder is left as it is, so files a test put into homeFolder() before the start
    // survive.
    QDir().mkpath(home);
    QDir().mkpath(runtime);
    // The XDG rules want a run-time folder that its owner alone can enter (mode 0700), which
    // mkpath does not ensure.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("TVL_TEST_HOME"));
    return environment;
}

ProgramSession::ProgramSession() = default;

ProgramSession::~ProgramSession()
{
    // This body runs before the members are destroyed, so the program ends while its X server is
    // still there.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool ProgramSession::start(
    const QString &program, const QStringList &arguments, const QSize &screen)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!m_display.start(screen.width(), screen.height(), 20000)) {
        m_error = m_display.errorText();
        return false;
    }
    return launch(m_display.name(), program, arguments);
}

bool ProgramSession::startFramed(const QString &program, const QStringList &arguments, const FramedDesktop &desktop)
{
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no temporary folder");
        return false;
    }
    if (!m_framed.start(desktop, 20000)) {
        m_error = m_framed.errorText();
        return false;
    }
    return launch(m_framed.name(), program, arguments);
}

bool ProgramSession::launch(const QByteArray &display, const QString &program, const QStringList &arguments)
{
    // Connecting before the program starts reports a silent server as such, not as a program that
    // shows no window.
    m_windows = std::make_unique<X11Windows>(display);
    if (!m_windows->isOpen()) {
        m_error = QStringLiteral("the X server does not answer");
        return false;
    }
    QProcessEnvironment environment = freshUserEnvironment(m_folder.path());
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // The X client libraries and the GL driver leave allocations at exit that the leak
    // checker cannot attribute; the address checks stay on.
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    m_process.setProcessEnvironment(environment);
    m_process.setWorkingDirectory(m_folder.path());
    // Error messages join standard output, so output() returns both in one text.
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted(20000)) {
        m_error = m_process.errorString();
        return false;
    }
    return true;
}

bool ProgramSession::waitForWindow(int timeoutMs, int settleMs)
{
    QDeadlineTimer shown(timeoutMs);
    // Waiting for the end of the process serves as a sleep of 200 ms that is cut short when the
    // program exits, so an early crash does not use up the whole timeout.
    while (m_windows->shownWindowsOf(m_process.processId()).empty() && !shown.hasExpired()
        && m_process.state() == QProcess::Running)
        m_process.waitForFinished(200);
    if (m_process.state() != QProcess::Running || shown.hasExpired())
        return false;
    // Taken before the settling time, so a test can compare where windows first appeared with
    // where they lie afterwards.
    m_first = shownGeometries();
    m_process.waitForFinished(settleMs);
    return m_process.state() == QProcess::Running;
}

unsigned long ProgramSession::mainWindow() const
{
    return largestWindow(*m_windows, m_windows->shownWindowsOf(m_process.processId()));
}

std::vector<unsigned long> ProgramSession::shownWindows() const
{
    return m_windows->shownWindowsOf(m_process.processId());
}

std::vector<QRect> ProgramSession::shownGeometries() const
{
    std::vector<QRect> rects;
    for (unsigned long window : m_windows->shownWindowsOf(m_process.processId()))
        rects.push_back(m_windows->geometryOf(window));
    return rects;
}

QRect ProgramSession::geometryOf(unsigned long window) const
{
    return m_windows->geometryOf(window);
}

QRect ProgramSession::screenRect() const
{
    return m_windows->screenRect();
}

QString ProgramSession::titleOf(unsigned long window) const
{
    return m_windows->titleOf(window);
}

QImage ProgramSession::grab(unsigned long window) const
{
    return m_windows->grab(window);
}

bool ProgramSession::closeAll(int timeoutMs)
{
    QDeadlineTimer closing(timeoutMs);
    std::vector<unsigned long> before = m_windows->shownWindowsOf(m_process.processId());
    // Windows asked to close that stayed: one behind a later modal dialog ignores the request
    // until that dialog goes, so the next is asked.
    std::vector<unsigned long> asked;
    while (m_process.state() == QProcess::Running && !closing.hasExpired()) {
        const std::vector<unsigned long> open = m_windows->shownWindowsOf(m_process.processId());
        // A window that was not there in the previous turn counts as a question raised by the last
        // request. If several are new, the last in the list gets the key press.
        unsigned long question = 0;
        for (unsigned long window : open)
            if (std::find(before.begin(), before.end(), window) == before.end())
                question = window;
        // Updated each turn, so a question that survives its key press is no longer new and is
        // asked to close like the others.
        before = open;
        if (question != 0) {
            m_windows->pressReturn(question);
        } else {
            unsigned long next = smallestWindow(*m_windows, open, asked);
            // Every open window has been asked once: forget that and begin another round, since a
            // window that ignored the request behind a modal dialog may accept it now.
            if (next == 0) {
                asked.clear();
                next = smallestWindow(*m_windows, open);
            }
            if (next != 0) {
                m_windows->requestClose(next);
                asked.push_back(next);
            }
        }
        // Gives the program up to a second to close a window or raise a question before the
        // windows are listed again.
        m_process.waitForFinished(1000);
    }
    return m_process.state() == QProcess::NotRunning;
}

QString ProgramSession::output()
{
    // Reading empties the process's buffer, so the text is gathered in m_output and each call
    // returns everything since the start.
    m_output += QString::fromLocal8Bit(m_process.readAll());
    return m_output;
}

} // namespace Tvl::Testing
