#pragma once

// Two linked pseudo terminals made by socat, the first named as serial port COM<n> in the
// suite's serial port settings under a scratch HOME, so that a driver opening COM<n> talks
// to whoever opens the second.

#include "platform/serialports/SerialPortNames.h"
#include "testing/ScopedHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

namespace Tvl::Testing {

class PtyPair
{
public:
    // Empty peerPath() when socat is missing or does not start.
    explicit PtyPair(int comNumber)
    {
        const QString socat = QStandardPaths::findExecutable(QStringLiteral("socat"));
        if (socat.isEmpty())
            return;
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        QDir().mkpath(folder);
        const QString portEnd = folder + QStringLiteral("/port");
        const QString peerEnd = folder + QStringLiteral("/peer");
        m_process.start(socat,
            { QStringLiteral("pty,raw,echo=0,link=") + portEnd,
                QStringLiteral("pty,raw,echo=0,link=") + peerEnd });
        if (!m_process.waitForStarted(5000)
            || !QTest::qWaitFor(
                [&] { return QFile::exists(portEnd) && QFile::exists(peerEnd); }, 5000))
            return;
        const QString settingsFile = Platform::serialPortSettingsFile();
        QDir().mkpath(QFileInfo(settingsFile).path());
        QSettings settings(settingsFile, QSettings::IniFormat);
        settings.setValue(QStringLiteral("SerialPorts/COM%1").arg(comNumber), portEnd);
        m_peerPath = peerEnd;
    }
    ~PtyPair()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            m_process.waitForFinished(5000);
        }
    }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    const QString &peerPath() const { return m_peerPath; }

private:
    // First, so that the settings and links lie in the scratch folder and go last.
    ScopedHome m_home;
    QProcess m_process;
    QString m_peerPath;
};

} // namespace Tvl::Testing
