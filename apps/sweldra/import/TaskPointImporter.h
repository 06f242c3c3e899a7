#pragma once

#include "writers/PointImportOptions.h"
#include "writers/WriterTypes.h"

#include "data/results/ESSystemInfoContainer.h"
#include "math/CRSDef.h"
#include "math/PolyLine3D.h"
#include "util/TaskBase.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace Tvl::Grid {
class Grid;
} // namespace Tvl::Grid

namespace Tvl::Sp {
class SpatialTree;
} // namespace Tvl::Sp

namespace Tvl::MbeProc::SWShared {
class ResultWriterSet;
} // namespace Tvl::MbeProc::SWShared

// Imports one point file on a pool thread: reads it with the reader of its type and feeds every
// ping to the writer set that makes the project's files for it. The project grid is only read
// (for the layout of the per-file grid); the index is never touched.
class TaskPointImporter : public Tvl::Util::TaskBase
{
public:
    TaskPointImporter(const Tvl::Grid::Grid *projectGrid, const QString &inputPath,
        const QString &projectFolder, int32_t fileType, const Tvl::Math::CRSDef &projectCrs,
        const PointImportOptions &options,
        const Tvl::MbeProc::SWShared::SystemIdSet &excludedSystems);
    ~TaskPointImporter() override;
    TaskPointImporter(const TaskPointImporter &) = delete;
    TaskPointImporter &operator=(const TaskPointImporter &) = delete;

    void run(const std::atomic<bool> *cancel, Tvl::Util::IOAccess *ioAccess,
        std::atomic<int> *progress) override;
    // Drops the writers' buffers.
    void clearResults() override;

    // The project's files for the input are left in the slot (FileSets::slotPath), for the
    // caller to put in place together with the entry; set before run().
    void setStaging(const QString &slot);
    const QString &staging() const;
    // Those files as they are to be named in place; empty unless completed.
    QStringList stagedFiles() const;
    // Every file the writers write for the input, by its path in place.
    QStringList targetFiles() const;
    // Called on the task's thread once every file is written, before the task counts as
    // finished: a staged set is put in place as its task ends, not when it is taken.
    void setWhenWritten(std::function<void(const TaskPointImporter &)> then);

    int existingFileId() const { return m_existingFileId; }
    void setExistingFileId(int id) { m_existingFileId = id; }
    const QString &inputPath() const { return m_inputPath; }
    // Empty when nothing was written.
    const QString &outputName() const { return m_outputName; }
    int32_t fileTypeRead() const;
    // 0 until the writers closed.
    int32_t fileTypeWritten() const;
    uint64_t pointCount() const;
    double firstPingTime() const;
    double lastPingTime() const;
    const Tvl::Sp::SpatialTree *pingTree() const;
    Tvl::Grid::Grid *fileGrid() const;
    // The file's footprint as its four corners; empty without one.
    Tvl::Math::PolyLine3D hull() const;
    const Tvl::Math::OrientedBox2D *footprint() const;
    double trackLength() const;
    double trackHeading() const;
    double meanTrackHeight() const;
    const Tvl::Data::ESSystemInfoContainer &systems() const { return m_systems; }
    // The writers closed, every file written.
    bool completed() const { return m_completed; }
    // The input was read, but the project's files for it could not all be written (a full
    // disk, a folder without write access).
    bool writeFailed() const { return m_writeFailed; }
    // Why the reading ended before the input's end (it changed while it was read); empty when
    // it was read to its end.
    const QString &readError() const { return m_readError; }
    // Why the input could not be opened (the system's or the reader's words); empty when it was.
    const QString &openError() const { return m_openError; }
    // The system's reason for refusing the project's first file for the input (a name too long
    // or with characters the disk refuses); empty when it took that name, as on a full disk.
    const QString &writeError() const { return m_writeError; }

private:
    // Where the target is written before it takes its place.
    QString writtenPathFor(const QString &target) const;

    int m_existingFileId = 0;
    QString m_inputPath;
    QString m_outputName;
    Tvl::Math::CRSDef m_projectCrs;
    PointImportOptions m_options;
    Tvl::Data::ESSystemInfoContainer m_systems;
    std::unique_ptr<Tvl::MbeProc::SWShared::ResultWriterSet> m_writers;
    Tvl::MbeProc::SWShared::SystemIdSet m_excluded;
    bool m_completed = false;
    std::function<void(const TaskPointImporter &)> m_whenWritten;
    bool m_writeFailed = false;
    QString m_readError;
    QString m_openError;
    QString m_writeError;
    QString m_projectFolder;
};
