#pragma once

#include "processing/IExporter.h"
#include "processing/ResultFileNames.h"

#include "data/results/PingResult.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/TvlFileHeader.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace Tvl::MbeProc {

// Writes the valid pings of each raw file into one result file of the own format. A raw file
// without valid pings gets no file. Results are written under a temporary name and replace
// older files of their names only when the session succeeds, so that a failed or cancelled
// reprocessing leaves a project's result files as they were.
class ExporterTvlRes : public IExporter
{
public:
    ExporterTvlRes(unsigned splitSizeMB, int classification, bool copyRaw, const QString &prefix);
    ~ExporterTvlRes() override;

    ExporterTvlRes(const ExporterTvlRes &) = delete;
    ExporterTvlRes &operator=(const ExporterTvlRes &) = delete;

    void setContext(const SurveyConfig::SurveyConfiguration *configuration,
        const Decode::PlannedLine *line, const QString &outputFolder,
        const QString &rawFilePath) override;
    bool exportPings(std::vector<MbeCalc::PingRecord> &pings, Util::IProgress &progress) override;
    QString getOutputName() const override;
    QStringList writtenFiles() const override;
    // With succeeded, every finished result takes its name; otherwise all are dropped.
    void finish(bool succeeded) override;

    // The path the current raw file's result would have without a name clash.
    QString resultFilePath() const;
    bool isOpen() const;
    void close();

private:
    bool open();
    bool ensureOpen();
    qint64 writePing(const MbeCalc::PingRecord &ping);

    Data::PingResult m_pingResult;
    Decode::TvlFileHeader m_header;
    Decode::FileWriterTvl m_writer;
    const SurveyConfig::SurveyConfiguration *m_configuration = nullptr;
    const Decode::PlannedLine *m_line = nullptr;
    QString m_outputFolder;
    QString m_rawFilePath;
    bool m_copyRaw = false;
    QString m_prefix;
    int m_classification = 0;
    qint64 m_splitBytes = 0;
    int m_fileCount = 0;
    qint64 m_bytesWritten = 0;
    ResultFileNames m_names;
    QString m_currentPath;
    // Finished and open results under their temporary names, with the names they are for.
    std::vector<std::pair<QString, QString>> m_pending;
    QStringList m_written;
};

} // namespace Tvl::MbeProc
