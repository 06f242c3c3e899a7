/*
 * Wraps one converter process and reduces its possible ends to a single finished signal. prepare
 * sets the paths and connections and must come before start; afterwards the process's signals
 * drive the entry. A normal exit, a crash and a failed start all meet in onProcessFinished, which
 * fixes the exit code and the done state.
 */
#include "import/QPDEntry.h"

#include <QDebug>
#include <QFileInfo>

// Leaves m_process null; start then reports the entry as failed to start.
QPDEntry::QPDEntry() = default;

QPDEntry::QPDEntry(const QString &inputPath, int index)
    : m_index(index)
    , m_inputPath(inputPath)
    , m_process(new QProcess(this))
{ }

QPDEntry::~QPDEntry()
{
    // The process is a child object, deleted only after this body, so it can still be stopped
    // here; the wait is limited to one second.
    if (m_process != nullptr && m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void QPDEntry::prepare(const QString &program, const QString &outputFolder)
{
    // The input's own suffix stays: "/a/line1.qpd" with the folder "/out" gives
    // "/out/line1.qpd.tvlres".
    m_outputPath = outputFolder + QLatin1Char('/') + QFileInfo(m_inputPath).fileName()
        + QStringLiteral(".tvlres");
    if (m_process == nullptr)
        return;
    m_process->setProgram(program);
    m_process->setArguments({ m_inputPath, m_outputPath });
    connect(m_process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
        [this](int exitCode, QProcess::ExitStatus status) {
            // A crashed converter has no exit code of its own; it failed all the same.
            onProcessFinished(status == QProcess::CrashExit && exitCode == 0 ? -1 : exitCode);
        });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &QPDEntry::onReadyReadStdout);
    connect(m_process, &QProcess::readyReadStandardError, this, &QPDEntry::onReadyReadStderr);
    connect(m_process, &QProcess::errorOccurred, this, &QPDEntry::onProcessError);
}

void QPDEntry::start()
{
    // Set before anything can fail: a failure emits finished, and its receiver looks for the next
    // entry not yet started.
    m_started = true;
    if (m_process == nullptr) {
        onProcessError(QProcess::FailedToStart);
        return;
    }
    m_process->start(QIODevice::ReadWrite);
}

void QPDEntry::kill()
{
    if (m_started && !m_done && m_process != nullptr)
        m_process->kill();
}

void QPDEntry::onProcessFinished(int exitCode)
{
    // The first end reported counts; a later one neither changes the code nor emits again.
    if (m_done)
        return;
    m_exitCode = exitCode;
    // The state is complete before the signal, since receivers may read it while handling it.
    m_done = true;
    m_percent = 100;
    emit finished(m_index, exitCode == 0);
}

void QPDEntry::onReadyReadStdout()
{
    const QString text = QString::fromLocal8Bit(m_process->readAllStandardOutput()).trimmed();
    // The last value of the chunk is the newest: "10,20,35" gives 35, and "10,20," gives 20
    // because empty parts are skipped.
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!parts.isEmpty())
        m_percent = parts.last().trimmed().toInt();
}

void QPDEntry::onReadyReadStderr()
{
    qDebug().noquote() << QString::fromLocal8Bit(m_process->readAllStandardError());
}

void QPDEntry::onProcessError(QProcess::ProcessError error)
{
    // QProcess follows a crash with its finished signal, but sends none after a failed start, so
    // only that error has to end the entry here.
    if (error == QProcess::FailedToStart)
        onProcessFinished(FailedToStartCode);
}
