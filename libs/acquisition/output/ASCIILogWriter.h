#pragma once

#include "acquisition/output/ASCIILogWriterSetup.h"
#include "data/results/LoggerStatus.h"

#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

namespace Tvl::OrvixShared {

class GenericOutCore;
class OrvixMessage;

// Logs the records of the output streams as text lines: beside each raw file, into one file,
// or into one file per period. The file to write is derived again after every logger status
// and set-up change. A file that cannot be opened or written is reported once and its lines
// counted as lost until a later attempt succeeds.
class ASCIILogWriter : public QObject
{
public:
    explicit ASCIILogWriter(QObject *parent = nullptr);
    ~ASCIILogWriter() override;

    void setSetup(const ASCIILogWriterSetup &setup,
        const SurveyConfig::SurveyConfiguration &configuration, const QString &logFolder);
    void applySetup(const ASCIILogWriterSetup &setup);
    void processMessage(const OrvixMessage &message);
    void setLoggerStatus(const Data::LoggerStatus &status);
    void writeData(int streamIndex, const QByteArray &bytes, double dataTime);
    // Puts the lines written so far on the disk (every second by the writer's timer); a disk that
    // did not take them is reported as a failed write.
    void flush();
    void closeFile();
    bool isFileOpen() const;
    bool dropsWhilePaused() const;

    const ASCIILogWriterSetup &setup() const { return m_setup; }
    QString fileName() const;
    // Empty while files open and write; otherwise what went wrong last.
    QString errorText() const { return m_errorText; }
    qint64 lostLineCount() const { return m_lostLines; }

    // The period file for a UTC time; utcMinusLocal as the local clock gives it.
    static QString periodFileName(const ASCIILogWriterSetup &setup, const QString &logFolder,
        double utcSeconds, qint32 utcMinusLocal);
    // One "#" line per active stream: field names, with the links' names when known.
    QByteArray headerText() const;

    GenericOutCore &core() { return *m_core; }

private:
    void updateFile();
    void openFile(const QString &path, bool append);
    void reportFailure(const QString &text);

    ASCIILogWriterSetup m_setup;
    Data::LoggerStatus m_loggerStatus;
    std::unique_ptr<SurveyConfig::SurveyConfiguration> m_configuration;
    GenericOutCore *m_core = nullptr;
    std::unique_ptr<QFile> m_file;
    QTimer m_flushTimer;
    QString m_logFolder;
    // The file of the recording that is running, so that reopening it appends.
    QString m_recordingFile;
    QString m_errorText;
    bool m_failed = false;
    qint64 m_lostLines = 0;
};

} // namespace Tvl::OrvixShared
