#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

// The records an export in place changes, each kept by the bytes its write changes as the file
// held them before (a shift or an edit rewrites a few fields of a record, never all of it): a
// failure part way puts them back, the last first, onto what the file then holds, so that a
// record written twice ends as it was before the first write.
//
// They are kept on disk (memory may be what ran out), in large writes: the first alone and at
// once, so that a disk that takes nothing is known before a byte of the file changes, then a
// batch at a time from two buffers taken whole at the start, one filled while the other is
// written on a thread of its own. A refused batch is told at the first keep after the refusal,
// and what the buffers hold then is put back from them.
class RecordsBefore
{
public:
    struct Place
    {
        // The ping's place in the project's point file.
        qint64 ping = 0;
        // The record's locator in the source, as the exporter takes it.
        qint64 at = 0;
        qint32 length = 0;
    };

    // What keep takes of a record about to be written over before as after: the bytes that
    // differ, as before holds them (all of before where the two differ in size). A run of
    // fields each moved by a whole number (stored depths shifted) is kept as those numbers
    // where that is shorter, and stepped is then set: such a run comes back from the write
    // whole or from the run as it was, not from a write cut short. Made apart from keep, on
    // any thread; empty where the write changes nothing.
    static QByteArray changesOf(const Place &place, const QByteArray &before,
        const QByteArray &after, bool *stepped = nullptr);

    // One record kept, as putBack gives it.
    class Kept
    {
    public:
        Place place;
        // Whether the record is kept whole, needing nothing of what the file holds now.
        bool whole() const { return m_whole; }
        // The record as it was, from what the file holds of it now (some or all of the write's
        // bytes, all or none of a stepped run's); false where that is not the record kept.
        bool restore(QByteArray &record) const;

    private:
        friend class RecordsBefore;
        bool m_whole = false;
        quint32 m_size = 0;
        // The changed runs as changesOf wrote them.
        QByteArray m_runs;
    };

    static constexpr int defaultBatchBytes = 8 << 20;

    explicit RecordsBefore(const QString &path, int batchBytes = defaultBatchBytes);
    ~RecordsBefore();
    RecordsBefore(const RecordsBefore &) = delete;
    RecordsBefore &operator=(const RecordsBefore &) = delete;

    // Kept (as changesOf gave it) before the record is written; false, with the reason, where
    // it cannot be or the disk refused a batch before it (memory run out writing that batch is
    // thrown here). What was kept before stays kept.
    bool keep(const QByteArray &changes, QString *reason);

    // Each record kept given to put, the last first; the number of them not put back.
    qint64 putBack(const std::function<bool(const Kept &)> &put);

    // Nothing kept any more, also what a killed export kept there.
    void discard();

    // The bytes kept so far, on disk and in the buffers.
    qint64 keptBytes() const { return m_written + m_flight.size() + m_pending.size(); }

private:
    bool write(const QByteArray &bytes, QString *reason);
    // The batch in flight written or refused; false, with the reason, where it was refused:
    // its records stay in m_flight.
    bool settle(QString *reason);
    // As settle, and what the writing thread threw thrown again.
    bool settleForKeep(QString *reason);
    static bool read(const char *data, qint64 size, Kept &kept);
    static bool putBackFrom(const QByteArray &buffer, qint64 count, qint64 &done,
        const std::function<bool(const Kept &)> &put);

    QFile m_file;
    const int m_batchBytes;
    // The batch being filled, and the one before it while it is written.
    QByteArray m_pending;
    QByteArray m_flight;
    std::thread m_writer;
    enum Flight { Writing, Written, Refused };
    std::atomic<int> m_flightState { Written };
    QString m_flightReason;
    std::exception_ptr m_flightError;
    qint64 m_written = 0;
    qint64 m_count = 0;
    // Kept in the buffers: those in flight came after those on disk, those pending after them.
    qint64 m_flightCount = 0;
    qint64 m_pendingCount = 0;
};
