#pragma once

#include "export/ExportOutputs.h"
#include "export/PointExportOptions.h"
#include "math/CRSDef.h"
#include "math/PointInPolygon.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <set>
#include <utility>

class ProjectManagement;

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::Decode {
class ICodecOptions;
class IPointExporter;
}
namespace Tvl::Util {
class IProgress;
}

// One export of the project's points: the chosen files, trimmed to the area, filtered and
// written to the main output and a ".rejected" side file.
class PointExport
{
public:
    PointExport(const PointExportOptions &options, const Tvl::Math::CRSDef &projectCrs,
        std::shared_ptr<const Tvl::Decode::ICodecOptions> codecOptions);
    virtual ~PointExport();
    PointExport(const PointExport &) = delete;
    PointExport &operator=(const PointExport &) = delete;

    // Empty when nothing is missing or the format needs no codec options.
    QString missingCodecMetadata(ProjectManagement &project);
    // The planned outputs that exist, ten at most, then "+ N File(s)"; empty when none.
    QString existingOutputFiles(ProjectManagement &project);
    // The number of files created; below 0 when the user cancelled (its magnitude the files
    // kept), 0 when nothing was written.
    int run(ProjectManagement &project, Tvl::Util::IProgress *progress);

    bool wasCancelled() const { return m_cancelled; }
    // The file the cancel left incomplete; empty without a cancel.
    const QString &incompleteFile() const { return m_incompleteFile; }
    // Each output that could not be made or written in full, with the system's reason, one a
    // line, each output once. Such a file is removed and not counted.
    const QStringList &failures() const { return m_failures; }
    const std::set<QString> &createdFiles() const { return m_createdFiles; }
    // Main and rejected path for an input file's name.
    std::pair<QString, QString> outputFileNames(const QString &inputName) const;
    const std::set<int32_t> &collectInputFiles(ProjectManagement &project);

    // The listing of existing paths, as the question shows it.
    static QString existingFilesText(const QStringList &existing);
    // Ten lines at most, then "+ N File(s)", one a line without a final break.
    static QString fileListText(const QStringList &lines);

private:
    QStringList plannedOutputs(ProjectManagement &project);
    bool openOutputs(const QString &inputName, const QString &lineName);
    // One output of the pair, with the path it writes and whether a write has failed.
    struct Output
    {
        std::unique_ptr<Tvl::Decode::IPointExporter> exporter;
        QString path;
        int selection = 0;
        bool failed = false;
    };
    bool openOutput(Output &output, const QString &path, int selection);
    void writeTo(Output &output, const Tvl::Data::PingResult &ping);
    void closeOutput(Output &output, int reason);
    // One line for each file the output could not write, with the exporter's reason.
    void addFailure(const Output &output, const QString &path);
    void closeAll(int reason);
    bool exportFiles(ProjectManagement &project, Tvl::Util::IProgress *progress);

    PointExportOptions m_options;
    std::shared_ptr<const Tvl::Decode::ICodecOptions> m_codecOptions;
    std::set<int32_t> m_inputFiles;
    bool m_inputsCollected = false;
    std::set<QString> m_createdFiles;
    Output m_rejected;
    Output m_main;
    Tvl::Math::PointInPolygon m_exportArea;
    bool m_hasArea = false;
    QString m_incompleteFile;
    QStringList m_failures;
    std::set<QString> m_failedPaths;
    // The chosen points each output path was given.
    std::map<QString, qint64> m_pointsReceived;
    // What lay at each output path before the run first opened it.
    std::map<QString, ExportOutputs::FileBefore> m_before;
    bool m_cancelled = false;
};
