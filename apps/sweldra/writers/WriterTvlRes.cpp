/*
 * Provides the point file of an import in one of two ways, chosen in open: ImplDummy copies an own
 * result file unchanged, and ImplTvlRes encodes the pings into a new one. Both tell in the
 * PingWriteInfo where the record of a ping lies. Both also write under a temporary or staged name,
 * so that the file in place is replaced only by a finished one. An implementation destroyed before
 * it got that far removes its unfinished file. Without a call of open there is no implementation,
 * and writePing and close return false.
 */
#include "writers/WriterTvlRes.h"

#include "writers/BackgroundCopy.h"
#include "writers/FileSets.h"
#include "writers/FileSteps.h"

#include "data/results/PingResult.h"
#include "decode/files/CodecTvlResult.h"
#include "decode/files/FileTypes.h"
#include "decode/files/FileWriterTvl.h"
#include "decode/files/ICodec.h"
#include "decode/files/TvlFileHeader.h"
#include "util/FilePaths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <vector>

namespace Tvl::MbeProc::SWShared {

namespace {

// The own raw file beside an own result file goes with it into the project folder.
void copyRawFile(const QString &inputPath, const QString &outputPath)
{
    const QString raw = Util::withExtension(inputPath, QStringLiteral("tvlraw"), false);
    const QString target
        = Util::joinPath(QFileInfo(outputPath).absolutePath(), QFileInfo(raw).fileName());
    // An input without a raw file beside it is normal and no error. The second test covers an
    // input that already lies in the output folder, where source and target are one file.
    if (!QFileInfo::exists(raw) || FileSteps::isSameFile(raw, target))
        return;
    FileSteps::copyReplacing(raw, target);
}

} // namespace

// What the two ways of making the point file have in common. The outer class sets m_slot before it
// calls open, because the paths are worked out there.
class WriterTvlRes::Impl
{
public:
    virtual ~Impl() = default;
    virtual WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const PointImportOptions &options, const LineRecords &lineRecords)
        = 0;
    // The file is left in the slot (FileSets::stagedPath), for the caller to put in place; empty
    // when it goes in place itself.
    QString m_slot;
    QString temporaryPathFor(const QString &target) const
    {
        return m_slot.isEmpty() ? FileSteps::temporaryPathFor(target)
                                : FileSets::stagedPath(m_slot, target);
    }
    virtual bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems)
        = 0;
    virtual void consolidate() = 0;
    virtual void flush() = 0;
    virtual bool writePing(PingWriteInfo &info, const Data::PingResult &ping) = 0;
    // True when the file in the project is the input byte for byte, which lets the caller read it
    // as soon as it is flushed instead of after close.
    virtual bool keepsInput() const = 0;
};

// Keeps an own result file as it is: the copying runs in the background while the pings are read,
// and the pings themselves are not encoded.
class WriterTvlRes::ImplDummy : public WriterTvlRes::Impl
{
public:
    ~ImplDummy() override
    {
        // A run that never got to its flush (cancelled) leaves the project's file as it was.
        if (m_copying && !m_flushed) {
            // The copying must have ended before the file is removed, or it could still be writing
            // to it.
            m_copy.finish();
            QFile::remove(m_copyPath);
        }
    }

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const PointImportOptions &options, const LineRecords &) override
    {
        WriterOpenResult result;
        result.kind = WriterKind::ResultFile;
        if (fileTypeRead != Decode::FileType::TvlResult)
            return result;
        result.outputPath = Util::joinPath(outputFolder, QFileInfo(inputPath).fileName());
        // By identity, not by name: a link or another spelling of the input must not be
        // deleted before it is copied.
        if (FileSteps::isSameFile(inputPath, result.outputPath)) {
            // Input and target are the same file, so nothing is copied. m_copying stays false,
            // which flush takes as success.
            result.ok = true;
            return result;
        }
        // The copy goes on beside the reading of the input, under a name of its own: it takes
        // the place of the project's file once flushed, not before (a run cancelled meanwhile).
        const bool copyRaw = options.copyRawFiles;
        const QString outputPath = result.outputPath;
        m_outputPath = outputPath;
        m_copyPath = temporaryPathFor(outputPath);
        // Clears away what an earlier run may have left under this name.
        QFile::remove(m_copyPath);
        // The strings and the flag are captured by value, as the function may be called after open
        // has returned.
        m_copying = m_copy.start(inputPath, m_copyPath, [copyRaw, inputPath, outputPath] {
            if (copyRaw)
                copyRawFile(inputPath, outputPath);
        });
        result.ok = m_copying;
        return result;
    }

    bool close(int32_t, const ResultStatistics &, const Decode::TvlHeaderSystems &) override
    {
        // flush does its work once, so this only fetches the outcome when the caller has flushed
        // already.
        flush();
        return m_copied;
    }

    void consolidate() override { }

    void flush() override
    {
        if (m_flushed)
            return;
        m_flushed = true;
        // Succeeds at once when there was nothing to copy. Otherwise the copy must have finished,
        // and without a slot it must also have taken the place of the target; with a slot it stays
        // there for the caller.
        m_copied = !m_copying
            || (m_copy.finish()
                && (!m_slot.isEmpty() || FileSteps::replaceWith(m_copyPath, m_outputPath)));
        if (m_copying && !m_copied)
            QFile::remove(m_copyPath);
    }

    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override
    {
        // The copy's records are those of the input, so the reader's positions hold.
        info.recordSize = uint32_t(ping.recordLength);
        info.recordPosition = uint64_t(ping.recordPosition);
        info.ok = true;
        return true;
    }

    bool keepsInput() const override { return true; }

private:
    BackgroundCopy m_copy;
    QString m_outputPath;
    QString m_copyPath;
    bool m_copying = false;
    bool m_flushed = false;
    bool m_copied = false;
};

// Encodes each ping in memory, gives out its position in the file at once and appends the blocks
// later, in consolidate or close. The positions hold because the blocks are appended in the order
// they came and a failed write fails the whole file.
class WriterTvlRes::ImplTvlRes : public WriterTvlRes::Impl
{
public:
    ~ImplTvlRes() override
    {
        // An import that never closed leaves no half file behind.
        if (m_file.isOpen()) {
            m_file.close();
            QFile::remove(m_temporaryPath);
        }
    }

    WriterOpenResult open(const QString &outputFolder, const QString &inputPath,
        int32_t fileTypeRead, const PointImportOptions &options,
        const LineRecords &lineRecords) override
    {
        WriterOpenResult result;
        result.kind = WriterKind::ResultFile;
        m_fileTypeRead = fileTypeRead;
        m_outputPath
            = writerOutputPath(outputFolder, inputPath, fileTypeRead, QStringLiteral("tvlres"));
        // The input may be the very file replaced (an own result file of the project folder
        // imported again with other options): it is read to the end before the new one takes
        // its name.
        m_temporaryPath = temporaryPathFor(m_outputPath);
        QFile::remove(m_temporaryPath);
        if (!m_file.open(false, m_temporaryPath, Decode::TvlFileKind::Result))
            return result;
        Decode::TvlFileHeader header;
        header.setProgramVersion();
        header.value79 = fileTypeRead;
        // This first header only takes up its room at the front, as the counts and times are not
        // known yet; close writes it again. The line records come next, ahead of all pings.
        bool written = m_file.writeHeader(header) == Decode::TvlFileHeader::size;
        for (const LineRecord &record : lineRecords)
            written = written && m_file.writeRecord(record.line, record.time) > 0;
        if (!written) {
            m_file.close();
            QFile::remove(m_temporaryPath);
            return result;
        }
        // Pings start behind the header and the line records. If that is at 1500 and the first two
        // blocks have 400 and 600 bytes, their records get 1500 and 1900, and the next one 2500.
        m_position = uint64_t(m_file.position());
        if (fileTypeRead == Decode::FileType::TvlResult && options.copyRawFiles)
            copyRawFile(inputPath, m_outputPath);
        result.ok = true;
        result.outputPath = m_outputPath;
        return result;
    }

    bool writePing(PingWriteInfo &info, const Data::PingResult &ping) override
    {
        QByteArray block;
        // Rejected beams are written too. Whether a ping still has any was settled earlier, when
        // the import options were applied to it.
        m_codec.encodePing(
            block, ping, Decode::ICodec::AcceptedBeams | Decode::ICodec::RejectedBeams);
        info.ok = true;
        info.recordSize = uint32_t(block.size());
        info.recordPosition = m_position;
        // The size is needed before the block is moved into the list, which leaves it empty.
        m_position += uint64_t(block.size());
        m_blocks.push_back(std::move(block));
        return true;
    }

    void consolidate() override { writeBlocks(); }

    // Nothing to finish yet: the header needs the completed statistics and the systems, which
    // arrive only with close.
    void flush() override { }

    bool close(int32_t fileTypeWritten, const ResultStatistics &statistics,
        const Decode::TvlHeaderSystems &systems) override
    {
        // True of a file that never opened and of one already closed.
        if (!m_file.isOpen())
            return false;
        bool ok = writeBlocks();
        Decode::TvlFileHeader header;
        header.setProgramVersion();
        // A type of 0 means that none was found for the written file, and the type of the input is
        // used.
        header.value79 = fileTypeWritten != 0 ? fileTypeWritten : m_fileTypeRead;
        header.recordCount = qint64(statistics.pingCount);
        header.soundingCount = qint64(statistics.pointCount);
        header.firstTime = statistics.firstTime;
        header.lastTime = statistics.lastTime;
        header.systems = systems;
        ok = ok && m_file.writeHeader(header) == Decode::TvlFileHeader::size;
        ok = ok && m_file.flush();
        // Closed whatever happened before, which also tells the destructor that there is no
        // unfinished file to remove.
        m_file.close();
        // The data goes to disk before the file takes its final name, so that the name does not
        // come to stand for contents that are not there yet.
        ok = ok && FileSteps::syncToDisk(m_temporaryPath)
            && (!m_slot.isEmpty() || FileSteps::replaceWith(m_temporaryPath, m_outputPath));
        if (!ok)
            QFile::remove(m_temporaryPath);
        return ok;
    }

    bool keepsInput() const override { return false; }

private:
    bool writeBlocks()
    {
        // One failure holds for good: later blocks would lie at other positions than those already
        // given out, so nothing more is appended and close reports false.
        bool ok = m_writeFailed == false;
        if (m_file.isOpen()) {
            for (const QByteArray &block : m_blocks)
                ok = ok && m_file.append(block) == block.size();
        }
        // Dropped after a failure as well, so that the memory does not grow for a file that is
        // lost anyway.
        m_blocks.clear();
        if (!ok)
            m_writeFailed = true;
        return ok;
    }

    Decode::FileWriterTvl m_file;
    Decode::CodecTvlResult m_codec;
    std::vector<QByteArray> m_blocks;
    QString m_outputPath;
    QString m_temporaryPath;
    // Where the next block will lie, which is ahead of the real end of the file while blocks are
    // waiting.
    uint64_t m_position = 0;
    int32_t m_fileTypeRead = 0;
    bool m_writeFailed = false;
};

WriterTvlRes::WriterTvlRes() = default;
WriterTvlRes::~WriterTvlRes() = default;

WriterOpenResult WriterTvlRes::open(const QString &outputFolder, const QString &inputPath,
    int32_t fileTypeRead, const Grid::Grid *, const PointImportOptions &options,
    const SystemIdSet &, const LineRecords &lineRecords)
{
    // Copying is possible only when the input is already of this format and the options leave its
    // contents unchanged, as keepsOwnResultFile tells.
    if (fileTypeRead == Decode::FileType::TvlResult && options.keepsOwnResultFile())
        m_impl = std::make_unique<ImplDummy>();
    else
        m_impl = std::make_unique<ImplTvlRes>();
    m_impl->m_slot = staging();
    return m_impl->open(outputFolder, inputPath, fileTypeRead, options, lineRecords);
}

void WriterTvlRes::flush()
{
    if (m_impl != nullptr)
        m_impl->flush();
}

bool WriterTvlRes::close(int32_t fileTypeWritten, const ResultStatistics &statistics,
    const Decode::TvlHeaderSystems &systems)
{
    return m_impl != nullptr && m_impl->close(fileTypeWritten, statistics, systems);
}

// The implementation is kept, since destroying it would remove a file that is not finished.
void WriterTvlRes::reset() { }

void WriterTvlRes::consolidate()
{
    if (m_impl != nullptr)
        m_impl->consolidate();
}

bool WriterTvlRes::writePing(PingWriteInfo &info, const Data::PingResult &ping)
{
    return m_impl != nullptr && m_impl->writePing(info, ping);
}

bool WriterTvlRes::keepsInput() const
{
    return m_impl != nullptr && m_impl->keepsInput();
}

} // namespace Tvl::MbeProc::SWShared
