#include "FramedScreen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace Tvl::Testing {

namespace {

const char *const screenVariable = "TVL_FRAMED_SCREEN";
const char *const panelVariable = "TVL_FRAMED_PANEL";
const char *const managerVariable = "TVL_FRAMED_MANAGER";

// How a manager starts on a bare X server, as a session would start it.
struct ManagerCommand
{
    const char *name;
    QStringList arguments;
    // xfwm4 reads its settings through a session bus (xfconf) and ends without one.
    bool bus = false;
};

const std::vector<ManagerCommand> &managerCommands()
{
    static const std::vector<ManagerCommand> commands = {
        { "openbox", { QStringLiteral("--sm-disable") } },
        { "fluxbox", {} },
        { "icewm", {} },
        { "xfwm4", { QStringLiteral("--compositor=off") }, true },
        { "metacity", {} },
        { "mutter", { QStringLiteral("--x11") } },
    };
    return commands;
}

const ManagerCommand *managerCommand(const QString &name)
{
    for (const ManagerCommand &command : managerCommands()) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

const QSize laptopScreens[] = { QSize(1280, 720), QSize(1366, 768), QSize(1024, 768) };

} // namespace

const QStringList &framedManagers()
{
    static const QStringList names = [] {
        QStringList list;
        for (const ManagerCommand &command : managerCommands())
            list << QString::fromLatin1(command.name);
        return list;
    }();
    return names;
}

std::string framedDesktopName(const FramedDesktop &desktop)
{
    std::string name = desktop.manager.toStdString() + "_" + std::to_string(desktop.size.width()) + "x"
        + std::to_string(desktop.size.height());
    if (desktop.panel > 0)
        name += "_panel" + std::to_string(desktop.panel);
    return name;
}

std::vector<FramedDesktop> framedDesktops()
{
    std::vector<FramedDesktop> desktops;
    const QString chosen = qEnvironmentVariable("TVL_FRAMED_DESKTOPS");
    QStringList managers = { QStringLiteral("openbox") };
    if (chosen == QLatin1String("all"))
        managers = framedManagers();
    else if (!chosen.isEmpty())
        managers = chosen.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString &manager : managers) {
        for (const QSize &size : laptopScreens)
            desktops.push_back({ manager.trimmed(), size });
    }
    if (chosen.isEmpty()) {
        // Each other manager on one screen, one where it once put a window past the screen.
        // Not fluxbox, whose start hangs now and then while many tests run at once, nor icewm,
        // under which two driver set-up pages are still placed above the screen: both run when
        // named.
        desktops.push_back({ QStringLiteral("xfwm4"), QSize(1024, 768) });
        desktops.push_back({ QStringLiteral("metacity"), QSize(1366, 768) });
        desktops.push_back({ QStringLiteral("mutter"), QSize(1280, 720) });
    }
    return desktops;
}

namespace {

// The manager's home in memory where the machine has it: on a busy machine a manager writing
// its first settings to a disk (fluxbox) waited there past the start's time.
QString managerFolderTemplate()
{
    const QFileInfo memory(QStringLiteral("/dev/shm"));
    const QString base = memory.isDir() && memory.isWritable() ? memory.filePath() : QDir::tempPath();
    return base + QStringLiteral("/tvl-framed-XXXXXX");
}

} // namespace

FramedScreen::FramedScreen()
    : m_folder(managerFolderTemplate())
{
}

FramedScreen::~FramedScreen()
{
    // The server first: every manager ends once its screen is gone, and a manager started
    // with a session bus ends that bus then too. No connection of the test's may outlive it.
    m_panel.reset();
    m_display.stop();
    endServer(m_manager);
}

bool FramedScreen::start(const FramedDesktop &desktop, int timeoutMs)
{
    m_desktop = desktop;
    m_desktop.panel = std::max(0, desktop.panel);
    const ManagerCommand *command = managerCommand(desktop.manager);
    if (!command) {
        m_error = QStringLiteral("no window manager called ") + desktop.manager;
        return false;
    }
    QString program = QStandardPaths::findExecutable(desktop.manager);
    const QString bus = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    if (program.isEmpty() || (command->bus && bus.isEmpty())
        || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_missing = true;
        m_error = QStringLiteral("Xvfb or %1%2 is not installed")
                      .arg(desktop.manager, command->bus ? QStringLiteral(" with dbus-run-session") : QString());
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no folder for the window manager");
        return false;
    }
    QStringList arguments = command->arguments;
    if (command->bus) {
        arguments.prepend(program);
        arguments.prepend(QStringLiteral("--"));
        program = bus;
    }
    // Now and then a manager hangs as it starts on a busy machine (fluxbox, about once in three
    // hundred starts): it gets a second server of its own.
    for (int attempt = 0;; ++attempt) {
        if (!m_display.start(desktop.size.width(), desktop.size.height(), timeoutMs)) {
            m_error = m_display.errorText();
            return false;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display.name()));
        environment.insert(QStringLiteral("HOME"), m_folder.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        // No accessibility bus: it would outlive the manager's session bus.
        environment.insert(QStringLiteral("NO_AT_BRIDGE"), QStringLiteral("1"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_manager.setProcessEnvironment(environment);
        m_manager.setProcessChannelMode(QProcess::MergedChannels);
        m_manager.setStandardInputFile(QProcess::nullDevice());
        m_manager.start(program, arguments);
        if (!m_manager.waitForStarted(timeoutMs)) {
            m_error = desktop.manager + QStringLiteral(" did not start: ") + m_manager.errorString();
            return false;
        }
        if (startManager(desktop.manager, timeoutMs))
            break;
        m_display.stop();
        endServer(m_manager);
        if (attempt == 1)
            return false;
    }
    if (m_desktop.panel == 0)
        return true;
    const QDeadlineTimer deadline(timeoutMs);
    m_panel = std::make_unique<X11Windows>(m_display.name());
    const int before = m_panel->workArea().bottom();
    m_panel->addPanel(m_desktop.panel);
    // The manager takes the panel's strut off the work area.
    const int bottom = desktop.size.height() - m_desktop.panel - 1;
    while (m_panel->workArea().bottom() > std::min(before, bottom) && !deadline.hasExpired())
        QThread::msleep(20);
    if (m_panel->workArea().bottom() > std::min(before, bottom)) {
        m_error = desktop.manager + QStringLiteral(" kept no room for the panel");
        return false;
    }
    return true;
}

bool FramedScreen::startManager(const QString &manager, int timeoutMs)
{
    // The manager names itself on the root once it manages the screen. Its own panels (icewm's
    // task bar, fluxbox's tool bar) come a moment later: the work area has to stay for a while.
    const X11Windows screen(m_display.name());
    const QDeadlineTimer deadline(timeoutMs);
    QElapsedTimer still;
    QRect area;
    while (!deadline.hasExpired() && m_manager.state() == QProcess::Running) {
        if (screen.managerName().isEmpty()) {
            still.invalidate();
        } else if (const QRect now = screen.workArea(); !still.isValid() || now != area) {
            area = now;
            still.start();
        } else if (still.elapsed() >= 500) {
            return true;
        }
        m_manager.waitForFinished(20);
    }
    m_error = manager + QStringLiteral(" did not take the screen: ") + QString::fromLocal8Bit(m_manager.readAll());
    return false;
}

FramedScreen::Run FramedScreen::runTests(const QString &filter, int timeoutMs, int repeat) const
{
    Run run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A home of its own, as every test process gets: not the settings the earlier tests of
    // this process left.
    environment.remove(QStringLiteral("TVL_TEST_HOME"));
    environment.insert(QString::fromLatin1(screenVariable),
        QStringLiteral("%1x%2").arg(m_desktop.size.width()).arg(m_desktop.size.height()));
    environment.insert(QString::fromLatin1(panelVariable), QString::number(m_desktop.panel));
    environment.insert(QString::fromLatin1(managerVariable), m_desktop.manager);
    // The X libraries leave allocations at exit that the leak checker cannot attribute.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=") + filter, QStringLiteral("--gtest_repeat=%1").arg(std::max(1, repeat)) });
    run.finished = tests.waitForStarted(timeoutMs) && tests.waitForFinished(timeoutMs);
    if (!run.finished) {
        tests.kill();
        tests.waitForFinished(5000);
    }
    run.exitCode = tests.exitStatus() == QProcess::NormalExit ? tests.exitCode() : -1;
    run.output = QString::fromLocal8Bit(tests.readAll());
    return run;
}

QSize framedScreenSize()
{
    const QStringList size = qEnvironmentVariable(screenVariable).split(QLatin1Char('x'));
    if (size.size() != 2 || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return QSize();
    return QSize(size.at(0).toInt(), size.at(1).toInt());
}

int framedScreenPanel()
{
    return framedScreenSize().isEmpty() ? 0 : qEnvironmentVariableIntValue(panelVariable);
}

QString framedScreenManager()
{
    return framedScreenSize().isEmpty() ? QString() : qEnvironmentVariable(managerVariable);
}

} // namespace Tvl::Testing
