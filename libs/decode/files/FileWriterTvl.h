#pragma once

#include "decode/files/CodecTvlResult.h"
#include "decode/files/PlannedLine.h"
#include "decode/files/TvlFileHeader.h"
#include "decode/files/TvlResultRecords.h"
#include "util/MappingGuard.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class QFile;

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Decode {

// Writes one own binary file record by record. Every write returns the bytes that reached
// the file, 0 when none did or no file is open. The caller keeps the header up to date and
// rewrites it right after opening and right before closing.
//
// The file is written unbuffered, one device write per record, so that a process that dies
// leaves every record it wrote in the file; a record that could only partly be written is
// cut off again, so later records never follow a torn one.
//
// With appending through a mapping (for streams of small records, such as raw recording),
// records after the header are copied into a shared mapping of the file's tail instead: they
// are in the file's own pages, which outlive the process, at the cost of a copy rather than a
// system call (records of 16 KiB and more still go by one write call). The tail is reserved a
// few MiB at a time and cut back to the last record on close; after a kill it reads as zeros,
// where every reader stops. A record's length field is stored last, so a record cut short by the
// process's death reads as that end too. When the disk has no room for the next window, the rest
// of the file goes by one write call per record, so that every record the disk holds lands.
//
// Nothing here syncs by itself: the owner calls sync() at its own pace, off the path of a record,
// and a disk that goes away (pulled, a share that drops, a power cut) loses at most what was
// written since. A sync writes only the pages written since the last one. A failed sync ends
// nothing: the records go on, what it did not put on the disk is written again and goes with
// the next sync, and a disk that takes that one keeps all after the failure. Only the latest
// 64 MiB are written again: a disk that failed for longer holds a gap, and every later sync
// fails too.
class FileWriterTvl
{
public:
    // Records this long and longer go by one write call, also when appending through a mapping.
    static constexpr qint64 writtenRecordSize = 16 * 1024;
    // After a failed sync, at most this much of the latest records is written again.
    static constexpr qint64 rewrittenAfterFailure = 64 * 1024 * 1024;

    FileWriterTvl();
    virtual ~FileWriterTvl();

    FileWriterTvl(const FileWriterTvl &) = delete;
    FileWriterTvl &operator=(const FileWriterTvl &) = delete;

    // Appending keeps the file and its header and moves to its end; otherwise the file is
    // truncated and an empty header of the kind is written, and open fails when it cannot be.
    bool open(bool append, const QString &path, int kind);
    bool openFile(const QString &path, bool raw);
    // Applies to the next open that is not an append.
    void setAppendThroughMapping(bool on) { m_mapRequested = on; }
    bool isOpen() const;
    void close();
    bool flush();
    // Puts every record written so far on the disk (the mapped pages and the file's data);
    // false, with the reason in syncError(), when the disk did not take them.
    bool sync();
    // Why the last sync failed; empty again once one succeeds.
    const QString &syncError() const { return m_syncError; }
    // The same sync in a worker thread of this file, so that a slow disk holds no caller: returns
    // at once. While one runs nothing more starts; the first call after it ended takes its result
    // and starts the next. False when the sync that ended since the last call failed (the reason
    // in syncError()). A sync() or writeHeader() waits for the running one; close() too.
    bool startSync();
    bool syncRunning() const;
    // Waits for the sync startSync() started and takes its result: false when it failed.
    bool finishSync();
    // Bytes of records written that no ended sync has put on the disk.
    qint64 unsyncedBytes() const;
    // No later sync can make the file whole on its disk: it lost pages, or a failed sync left a
    // gap there that readers stop at. Records go on only into another file.
    bool lostForGood() const { return m_fileLost || m_syncGap; }
    // The end of what the file took: records in the mapping count once they are there.
    qint64 position() const;
    QString fileName() const;

    // Rewrites the header at offset 0 and leaves the position behind it (appending through a
    // mapping, at the end of the records).
    qint64 writeHeader(const TvlFileHeader &header);
    qint64 writePingResult(const Data::PingResult &ping);
    qint64 writeEncodedRecord(const TvlFixRecord &fix);
    qint64 writeVehiclePosResult(const TvlVehiclePosRecord &position);
    qint64 writeRecord(const PlannedLine &line, double time);
    qint64 writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
        double secondsSinceStartup, const char *bytes, int length);
    qint64 writeRawPacket(int deviceId, int messageId, int decoderKind, double time,
        double secondsSinceStartup, const QByteArray &bytes);
    // The payload is stored as given; configuration blocks are compressed by the caller.
    qint64 writeDataRecord(int id, int kind, double time, const QByteArray &payload);
    qint64 writeClockRecord(
        int event, double clockTime, double secondsSinceStartup, const QByteArray &payload);
    qint64 writeStateRecord(int state, double clockTime, double secondsSinceStartup,
        int fileCounter, int sequenceNumber, int mode, float valueA, float valueB);
    qint64 writeDelayedHeaveRecord(
        int sourceId, double time, double delayedHeave, double value18, double value26);
    qint64 append(const QByteArray &bytes);
    qint64 append(const std::vector<char> &bytes);

private:
    struct SyncRange;
    class SyncWorker;
    // The range a sync from now covers; a mapping's pages are handed to the kernel's write-back.
    SyncRange syncRange();
    bool endSync(const SyncRange &range, int failure, bool gap);

    // Writes the buffer, followed by the payload, as one record.
    qint64 writeRecordBytes(const char *payload, qint64 payloadSize);
    qint64 appendMapped(const char *payload, qint64 payloadSize);
    // A large record by one write call at the end of the records.
    qint64 appendWritten(const char *payload, qint64 payloadSize);
    // A mapped window holding at least bytes more after the end; false when the disk has no room.
    bool mapWindowFor(qint64 bytes);
    void unmapWindow();
    // Gives the window up for the rest of the file.
    void dropWindow();
    void endMapping();

    CodecTvlResult m_codec;
    QByteArray m_buffer;
    std::unique_ptr<QFile> m_file;
    int m_kind = TvlFileKind::Result;
    bool m_mapRequested = false;
    bool m_mapping = false;
    // No window could be had: records still go on at the end, by write calls.
    bool m_windowLost = false;
    // The file lost pages under the window (cut by another program, its disk gone): no record
    // reaches it any more, and close cuts it to the records it holds.
    bool m_fileLost = false;
    uchar *m_map = nullptr;
    Util::MappingGuard m_guard;
    qint64 m_mapOffset = 0;
    qint64 m_mapSize = 0;
    // The end of the records, mapped or written by calls.
    qint64 m_end = 0;
    // The end of the records the last good sync put on the disk.
    qint64 m_syncedEnd = 0;
    // A failed sync left pages behind that were not written again.
    bool m_syncGap = false;
    // The worker's last sync failed: the next writes again what waits since the last one that took.
    bool m_rewriteOwed = false;
    QString m_syncError;
    std::unique_ptr<SyncWorker> m_syncWorker;
};

} // namespace Tvl::Decode
