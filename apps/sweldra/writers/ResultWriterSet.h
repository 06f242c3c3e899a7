#pragma once

#include "writers/IResultFileWriter.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace Tvl::Math {
class OrientedBox2D;
class PointInPolygon;
} // namespace Tvl::Math

namespace Tvl::Sp {
class SpatialTree;
} // namespace Tvl::Sp

namespace Tvl::MbeProc::SWShared {

// Everything an import writes for one point file: applies the import options to each ping,
// keeps the statistics and feeds the writers chosen by the mask (WriterKind bits) in the
// order result file, hull, spatial index, track, per-file grid.
class ResultWriterSet
{
public:
    static constexpr uint64_t consolidateEvery = 1000000;

    ResultWriterSet(const QString &inputPath, int32_t fileTypeRead, const Grid::Grid *projectGrid,
        const QString &outputFolder, const PointImportOptions &options, int32_t writerMask);
    ~ResultWriterSet();
    ResultWriterSet(const ResultWriterSet &) = delete;
    ResultWriterSet &operator=(const ResultWriterSet &) = delete;

    std::vector<WriterOpenResult> open(
        const SystemIdSet &excludedSystems, const LineRecords &lineRecords);
    // The ping after the options; false when it kept no beam (then nothing saw it).
    bool writePing(Data::PingResult &ping);
    // writePing in two steps: the options applied to the ping, which touches nothing else and
    // may run on another thread (false when no beam is left), then the writing of a ping so
    // prepared (false without beams).
    bool preparePing(Data::PingResult &ping) const;
    bool writePreparedPing(Data::PingResult &ping);
    void flush();
    // False when any writer could not write its file; staged, no staged file is left then.
    bool close(const Decode::TvlHeaderSystems &systems);
    // The writers' files go into the slot (FileSets::slotPath), to be put in place together
    // (FileSets::Record::putInPlace); set before open(). Empty: each in its place.
    void setStaging(const QString &slot);
    const QString &staging() const { return m_slot; }
    // The files the writers left in the slot when closed: their paths in place.
    const QStringList &stagedTargets() const { return m_stagedTargets; }
    // Staged and not closed: why, as a writer had it from the system; empty when not known.
    const QString &refusal() const { return m_refusal; }
    // Every file the writers write, by its path in place.
    const QStringList &targets() const { return m_targets; }
    void reset();

    // Empty when the result file could not be opened.
    const QString &outputPath() const { return m_outputPath; }
    int32_t fileTypeRead() const { return m_fileTypeRead; }
    int32_t fileTypeWritten() const { return m_fileTypeWritten; }
    const ResultStatistics &statistics() const { return m_statistics; }
    const std::vector<std::shared_ptr<IResultFileWriter>> &writers() const { return m_writers; }

    // Products; null or 0 without the writer.
    const Sp::SpatialTree *indexTree() const;
    Grid::Grid *fileGrid() const;
    const Math::OrientedBox2D *footprint() const;
    double trackHeading() const;
    double meanTransducerHeight() const;

private:
    template <typename Writer> Writer *findWriter() const;

    std::vector<std::shared_ptr<IResultFileWriter>> m_writers;
    int32_t m_fileTypeRead = 0;
    int32_t m_fileTypeWritten = 0;
    QString m_inputPath;
    QString m_outputFolder;
    QString m_outputPath;
    PointImportOptions m_options;
    const Grid::Grid *m_projectGrid = nullptr;
    uint64_t m_pointsSinceConsolidation = 0;
    ResultStatistics m_statistics;
    std::unique_ptr<Math::PointInPolygon> m_area;
    bool m_flushed = false;
    QString m_slot;
    QStringList m_targets;
    QStringList m_stagedTargets;
    QString m_refusal;
};

} // namespace Tvl::MbeProc::SWShared
