#pragma once

#include "export/TrackExportOptions.h"

#include "math/CRSDef.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <set>

class ITrackExporter;
class ITrackExportReducer;
class ProjectManagement;

namespace Tvl::Util {
class IProgress;
}

// One export of the point files' tracks as line features into vector files.
class TrackExport
{
public:
    TrackExport(const TrackExportOptions &options, ProjectManagement &project, int32_t selectedFileId,
        const Tvl::Math::CRSDef &crs);
    virtual ~TrackExport();
    TrackExport(const TrackExport &) = delete;
    TrackExport &operator=(const TrackExport &) = delete;

    QString existingFilesText();
    // The number of tracks written, negated after a cancel; 0 when none was written.
    int run(Tvl::Util::IProgress *progress);

    const std::set<int32_t> &fileIds();
    // The output files that hold tracks after the run.
    const std::set<QString> &writtenFiles() const { return m_writtenFiles; }
    // Outputs that could not be created and tracks that could not be written, one line each.
    const QStringList &errors() const { return m_errors; }
    QString outputPathFor(const QString &pointFileName) const;

private:
    void collectFiles();
    void exportTrack(int32_t fileId, const QString &pointFileName, Tvl::Util::IProgress *progress);
    bool openOutputFor(const QString &pointFileName);
    void closeOutput();
    void removeEmptyOutputs();
    bool systemAllowed(int32_t systemId) const;

    TrackExportOptions m_options;
    ProjectManagement &m_project;
    int32_t m_selectedFileId;
    Tvl::Math::CRSDef m_crs;
    std::set<int32_t> m_fileIds;
    bool m_collected = false;
    std::set<QString> m_writtenFiles;
    QString m_trackName;
    int m_processedCount = 0;
    int m_trackCount = 0;
    // The file open for writing and the tracks written into it so far.
    QString m_openPath;
    int m_openTracks = 0;
    QStringList m_errors;
    std::unique_ptr<ITrackExporter> m_writer;
    std::unique_ptr<ITrackExportReducer> m_reducer;
};
