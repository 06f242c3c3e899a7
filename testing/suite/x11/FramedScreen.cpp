#include "FramedScreen.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>

namespace Tvl::Testing {

namespace {

const char *const screenVariable = "TVL_FRAMED_SCREEN";
const char *const panelVariable = "TVL_FRAMED_PANEL";

} // namespace

FramedScreen::FramedScreen() = default;

FramedScreen::~FramedScreen()
{
    endServer(m_manager);
}

bool FramedScreen::start(const QSize &size, int timeoutMs, int panel)
{
    m_size = size;
    m_panelHeight = std::max(0, panel);
    const QString manager = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (manager.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        m_missing = true;
        m_error = QStringLiteral("Xvfb or openbox is not installed");
        return false;
    }
    if (!m_folder.isValid()) {
        m_error = QStringLiteral("no folder for the window manager");
        return false;
    }
    if (!m_display.start(size.width(), size.height(), timeoutMs)) {
        m_error = m_display.errorText();
        return false;
    }
    // The manager runs its start-up command once it manages the screen: the marker's file.
    const QString ready = m_folder.filePath(QStringLiteral("ready"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display.name()));
    environment.insert(QStringLiteral("HOME"), m_folder.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_folder.filePath(QStringLiteral("config")));
    m_manager.setProcessEnvironment(environment);
    m_manager.setProcessChannelMode(QProcess::MergedChannels);
    m_manager.start(manager,
        { QStringLiteral("--sm-disable"), QStringLiteral("--startup"), QStringLiteral("touch ") + ready });
    if (!m_manager.waitForStarted(timeoutMs)) {
        m_error = QStringLiteral("openbox did not start: ") + m_manager.errorString();
        return false;
    }
    const QDeadlineTimer deadline(timeoutMs);
    while (!QFileInfo::exists(ready) && !deadline.hasExpired()
        && m_manager.state() == QProcess::Running)
        m_manager.waitForFinished(50);
    if (!QFileInfo::exists(ready)) {
        m_error = QStringLiteral("openbox did not take the screen: ")
            + QString::fromLocal8Bit(m_manager.readAll());
        return false;
    }
    if (panel <= 0)
        return true;
    m_panel = std::make_unique<X11Windows>(m_display.name());
    m_panel->addPanel(panel);
    // The manager takes the panel's strut off the work area.
    while (m_panel->workArea().height() != size.height() - panel && !deadline.hasExpired())
        QThread::msleep(20);
    if (m_panel->workArea().height() != size.height() - panel) {
        m_error = QStringLiteral("openbox kept no room for the panel");
        return false;
    }
    return true;
}

FramedScreen::Run FramedScreen::runTests(const QString &filter, int timeoutMs) const
{
    Run run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display.name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // A home of its own, as every test process gets: not the settings the earlier tests of
    // this process left.
    environment.remove(QStringLiteral("TVL_TEST_HOME"));
    environment.insert(QString::fromLatin1(screenVariable),
        QStringLiteral("%1x%2").arg(m_size.width()).arg(m_size.height()));
    environment.insert(QString::fromLatin1(panelVariable), QString::number(m_panelHeight));
    // The X libraries leave allocations at exit that the leak checker cannot attribute.
    const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
        (sanitizer.isEmpty() ? QString() : sanitizer + QLatin1Char(':')) + QStringLiteral("detect_leaks=0"));
    QProcess tests;
    tests.setProcessEnvironment(environment);
    tests.setProcessChannelMode(QProcess::MergedChannels);
    tests.start(QCoreApplication::applicationFilePath(), { QStringLiteral("--gtest_filter=") + filter });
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

} // namespace Tvl::Testing
