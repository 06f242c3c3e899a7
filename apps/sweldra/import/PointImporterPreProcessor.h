#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QPDEntry;

namespace Tvl::Util {
class IProgress;
} // namespace Tvl::Util

// Converts the QPD files of an import into own result files before the import reads them,
// with one converter process per file and at most a few at once.
class PointImporterPreProcessor : public QObject
{
    Q_OBJECT

public:
    enum Result
    {
        AllConverted = 0,
        ConverterMissing = 1,
        Cancelled = 2,
        SomeFailed = 3,
    };

    explicit PointImporterPreProcessor(const QString &outputFolder);
    ~PointImporterPreProcessor() override;

    // Keeps a QPD file; any other file is not kept. A QPD file of the same name as one already
    // kept (from another folder) would be converted onto the same output: it is refused and
    // listed in refusedFiles.
    bool addFile(const QString &path);
    static bool isQpdFile(const QString &path);
    const QStringList &refusedFiles() const { return m_refused; }
    int entryCount() const { return int(m_entries.size()); }
    const QPDEntry &entry(int index) const { return *m_entries[size_t(index)]; }

    // The program folder's converter; "Kestrow.exe" is called so only where programs carry the
    // suffix.
    static QString converterProgram();
    // Another converter (tests) and another limit of converters at once (ideal thread count).
    void setConverterProgram(const QString &program) { m_program = program; }
    void setMaxConverters(int count) { m_maxConverters = count; }

    int convertQpdFiles(Tvl::Util::IProgress *progress);
    // Converted files take the place of their QPD files in the list; failed and refused ones
    // leave it. Returns how many left.
    int applyResults(QStringList &paths) const;
    int meanProgress() const;
    int finishedCount() const { return m_finishedCount; }
    int failedCount() const { return m_failedCount; }
    // Converters running at once, at most, during the last conversion run.
    int peakRunning() const { return m_peakRunning; }

public slots:
    void onFinished(int index, bool success);

private:
    void startNextConversion();

    std::vector<std::unique_ptr<QPDEntry>> m_entries;
    QString m_outputFolder;
    QString m_program;
    int m_maxConverters = 0;
    int m_finishedCount = 0;
    int m_failedCount = 0;
    int m_running = 0;
    int m_peakRunning = 0;
    QStringList m_refused;
};
