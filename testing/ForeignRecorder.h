#pragma once

// Another computer recording onto a share, as this machine sees it: a separate process that
// appends to its files every 100 ms and closes them again at once (no handle open here for a
// lease or a lock to see), and stamps them and the further files with the times of a clock
// offsetSeconds away from this machine's. It records until stop(), or until the test that
// started it is gone (killed, crashed), so that no recorder outlives it.

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <vector>

namespace Tvl::Testing {

class ForeignRecorder
{
public:
    ForeignRecorder(const QStringList &appended, const QStringList &stamped, int offsetSeconds)
        : m_appended(appended)
    {
        const QString script
            = QStringLiteral("while [ ! -e \"$STOP\" ] && kill -0 $PPID 2>/dev/null; do"
                             "  for f in $APPENDED; do printf 0123456789 >> \"$f\"; done;"
                             "  touch -m -d \"@$(( $(date +%s) + $OFFSET ))\" \"$@\";"
                             "  sleep 0.1;"
                             "done");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("STOP"), m_stop.filePath(QStringLiteral("stop")));
        environment.insert(QStringLiteral("OFFSET"), QString::number(offsetSeconds));
        environment.insert(QStringLiteral("APPENDED"), appended.join(QLatin1Char(' ')));
        m_process.setProcessEnvironment(environment);
        m_process.start(QStringLiteral("sh"),
            QStringList { QStringLiteral("-c"), script, QStringLiteral("sh") } + appended
                + stamped);
        m_process.waitForStarted();
    }
    ~ForeignRecorder() { stop(); }
    ForeignRecorder(const ForeignRecorder &) = delete;
    ForeignRecorder &operator=(const ForeignRecorder &) = delete;

    bool running() const { return m_process.state() == QProcess::Running; }
    // Waits, at most 5 s, until each appended file grew once more.
    bool waitForGrowth()
    {
        std::vector<qint64> sizes;
        for (const QString &path : m_appended)
            sizes.push_back(QFileInfo(path).size());
        for (int i = 0; i < 500; ++i) {
            bool grown = true;
            for (size_t k = 0; k < sizes.size(); ++k)
                grown = grown && QFileInfo(m_appended[int(k)]).size() > sizes[k];
            if (grown)
                return true;
            QThread::msleep(10);
        }
        return false;
    }
    // The recorder ends after its current round; its files stay as they are then.
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        QFile(m_stop.filePath(QStringLiteral("stop"))).open(QIODevice::WriteOnly);
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

private:
    QStringList m_appended;
    QTemporaryDir m_stop;
    QProcess m_process;
};

} // namespace Tvl::Testing
