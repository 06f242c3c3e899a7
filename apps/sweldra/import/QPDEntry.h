#pragma once

#include <QObject>
#include <QProcess>
#include <QString>

// One QPD file converted into an own result file by the converter program, run as a child
// process: its progress comes from the converter's standard output, its end from the process.
// A converter that cannot be started at all ends the entry as failed, so that nobody waits
// for it.
class QPDEntry : public QObject
{
    Q_OBJECT

public:
    QPDEntry();
    QPDEntry(const QString &inputPath, int index);
    ~QPDEntry() override;

    // outputFolder/<input file name>.tvlres; the converter gets the input and output paths.
    void prepare(const QString &program, const QString &outputFolder);
    void start();
    // Only a running converter is killed.
    void kill();

    int index() const { return m_index; }
    const QString &inputPath() const { return m_inputPath; }
    const QString &outputPath() const { return m_outputPath; }
    int exitCode() const { return m_exitCode; }
    bool started() const { return m_started; }
    bool done() const { return m_done; }
    int percent() const { return m_percent; }

    // Exit code given to a converter that could not be started.
    static constexpr int FailedToStartCode = -100;

signals:
    void finished(int nIndex, bool bSucces);

public slots:
    void onProcessFinished(int exitCode);
    void onReadyReadStdout();
    void onReadyReadStderr();

private:
    void onProcessError(QProcess::ProcessError error);

    int m_index = 0;
    QString m_inputPath;
    QString m_outputPath;
    int m_exitCode = 0;
    bool m_started = false;
    bool m_done = false;
    int m_percent = 0;
    QProcess *m_process = nullptr; // child of the entry
};
