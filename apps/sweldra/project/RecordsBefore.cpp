#include "project/RecordsBefore.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/FileReplacement.h"

#include <cstring>

namespace {

// The head of a kept record: its place, its size, whether it is whole and its runs' count.
constexpr qint64 headBytes = 8 + 8 + 4 + 4 + 1 + 4;
// Each run: its offset and size, then its bytes.
constexpr qint64 runHeadBytes = 8;
// The entry's whole size at its end, to read the entries from the last.
constexpr qint64 tailBytes = 4;

} // namespace

QByteArray RecordsBefore::changesOf(
    const Place &place, const QByteArray &before, const QByteArray &after)
{
    if (before == after)
        return {};
    QByteArray bytes;
    Tvl::Util::ByteWriter out(bytes);
    out.i64(place.ping);
    out.i64(place.at);
    out.i32(place.length);
    out.u32(quint32(before.size()));
    const qint64 countAt = headBytes - 4;
    if (before.size() != after.size()) {
        out.u8(1);
        out.u32(1);
        out.u32(0);
        out.u32(quint32(before.size()));
        out.write(before);
    } else {
        out.u8(0);
        out.u32(0);
        const char *const a = before.constData();
        const char *const b = after.constData();
        const int n = before.size();
        quint32 runs = 0;
        for (int i = 0; i < n;) {
            while (i + 8 <= n && std::memcmp(a + i, b + i, 8) == 0)
                i += 8;
            while (i < n && a[i] == b[i])
                ++i;
            if (i >= n)
                break;
            // Equal bytes shorter than a run's head stay inside the run: they cost less there.
            int end = i + 1;
            for (int j = end; j < n && j - end < runHeadBytes; ++j) {
                if (a[j] != b[j])
                    end = j + 1;
            }
            out.u32(quint32(i));
            out.u32(quint32(end - i));
            out.write(a + i, end - i);
            ++runs;
            i = end;
        }
        out.seek(countAt);
        out.u32(runs);
        out.seek(bytes.size());
    }
    out.u32(quint32(bytes.size() + tailBytes));
    return bytes;
}

bool RecordsBefore::Kept::restore(QByteArray &record) const
{
    Tvl::Util::ByteReader in(m_runs);
    if (m_whole) {
        in.skip(runHeadBytes);
        record = in.bytes(in.remaining());
        return in.ok() && quint32(record.size()) == m_size;
    }
    if (quint32(record.size()) != m_size)
        return false;
    while (in.ok() && in.remaining() > 0) {
        const quint32 offset = in.u32();
        const quint32 size = in.u32();
        const char *bytes = in.view(size);
        if (!in.ok() || bytes == nullptr || quint64(offset) + size > m_size)
            return false;
        std::memcpy(record.data() + offset, bytes, size);
    }
    return in.ok();
}

RecordsBefore::RecordsBefore(const QString &path, int batchBytes)
    : m_file(path)
    , m_batchBytes(batchBytes)
{ }

RecordsBefore::~RecordsBefore()
{
    try {
        discard();
    } catch (...) {
        // Memory run out here too: the program goes on, the next export starts it anew.
    }
}

bool RecordsBefore::write(const QByteArray &bytes, QString *reason)
{
    if (!Tvl::Util::appendWhole(m_file, bytes, reason)) {
        *reason = m_file.fileName() + QStringLiteral(": ") + *reason;
        return false;
    }
    // A batch in flight is counted once it is settled.
    if (&bytes != &m_flight)
        m_written += bytes.size();
    return true;
}

bool RecordsBefore::settle(QString *reason)
{
    if (!m_writer.joinable())
        return m_flightCount == 0 || (*reason = m_flightReason, false);
    m_writer.join();
    if (m_flightState.load() != Written) {
        *reason = m_flightReason;
        return false;
    }
    m_written += m_flight.size();
    m_flight.resize(0);
    m_flightCount = 0;
    return true;
}

bool RecordsBefore::settleForKeep(QString *reason)
{
    if (settle(reason))
        return true;
    // Memory run out on the writing thread runs out for the keep, as it would had the batch
    // been written here: the export fails with it and puts back what it wrote.
    if (m_flightError)
        std::rethrow_exception(m_flightError);
    return false;
}

bool RecordsBefore::keep(const QByteArray &changes, QString *reason)
{
    if (changes.isEmpty())
        return true;
    // Opened at the first entry kept; the file is the writing thread's while a batch is in
    // flight.
    if (m_count == 0 && !m_file.isOpen()) {
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
            *reason = m_file.fileName() + QStringLiteral(": ") + m_file.errorString();
            return false;
        }
        m_written = 0;
    }
    // A refused batch ends the keep as soon as it is known.
    if (m_flightState.load() == Refused && !settleForKeep(reason))
        return false;
    if (m_count == 0) {
        if (!write(changes, reason))
            return false;
        m_pending.reserve(m_batchBytes);
        m_flight.reserve(m_batchBytes);
        ++m_count;
        return true;
    }
    if (m_pending.size() + qint64(changes.size()) > m_batchBytes && !m_pending.isEmpty()) {
        if (!settleForKeep(reason))
            return false;
        // The batch goes to the disk while the next one fills.
        std::swap(m_pending, m_flight);
        m_flightCount = m_pendingCount;
        m_pending.resize(0);
        m_pendingCount = 0;
        m_flightState = Writing;
        try {
            m_writer = std::thread([this] {
                try {
                    QString refused;
                    if (write(m_flight, &refused)) {
                        m_flightState = Written;
                        return;
                    }
                    m_flightReason = refused;
                } catch (...) {
                    m_flightError = std::current_exception();
                }
                m_flightState = Refused;
            });
        } catch (...) {
            // No thread to be had (memory run out): written here.
            if (!write(m_flight, &m_flightReason)) {
                m_flightState = Refused;
                *reason = m_flightReason;
                return false;
            }
            m_flightState = Written;
            m_written += m_flight.size();
            m_flight.resize(0);
            m_flightCount = 0;
        }
    }
    if (changes.size() > m_batchBytes) {
        if (!settleForKeep(reason) || !write(changes, reason))
            return false;
    } else {
        m_pending.append(changes);
        ++m_pendingCount;
    }
    ++m_count;
    return true;
}

bool RecordsBefore::read(const char *data, qint64 size, Kept &kept)
{
    Tvl::Util::ByteReader in(data, size);
    kept.place.ping = in.i64();
    kept.place.at = in.i64();
    kept.place.length = in.i32();
    kept.m_size = in.u32();
    kept.m_whole = in.u8() != 0;
    in.u32();
    kept.m_runs = in.bytes(size - headBytes - tailBytes);
    return in.ok() && in.u32() == quint32(size) && in.remaining() == 0;
}

bool RecordsBefore::putBackFrom(const QByteArray &buffer, qint64 count, qint64 &done,
    const std::function<bool(const Kept &)> &put)
{
    qint64 end = buffer.size();
    for (qint64 i = 0; i < count; ++i, ++done) {
        if (end < tailBytes)
            return false;
        Tvl::Util::ByteReader sized(buffer.constData() + end - tailBytes, tailBytes);
        const qint64 size = sized.u32();
        Kept kept;
        if (size < headBytes + tailBytes || size > end
            || !read(buffer.constData() + end - size, size, kept) || !put(kept))
            return false;
        end -= size;
    }
    return true;
}

qint64 RecordsBefore::putBack(const std::function<bool(const Kept &)> &put)
{
    qint64 done = 0;
    try {
        // Written or not, the batch in flight is where the disk left it.
        QString refused;
        settle(&refused);
        // Those pending came after those in flight, which came after those on disk.
        if (!putBackFrom(m_pending, m_pendingCount, done, put)
            || !putBackFrom(m_flight, m_flightCount, done, put))
            return m_count - done;
        qint64 end = m_written;
        for (; done < m_count; ++done) {
            if (end < tailBytes || !m_file.seek(end - tailBytes))
                break;
            const QByteArray tail = m_file.read(tailBytes);
            Tvl::Util::ByteReader sized(tail);
            const qint64 size = sized.u32();
            if (!sized.ok() || size < headBytes + tailBytes || size > end
                || !m_file.seek(end - size))
                break;
            const QByteArray bytes = m_file.read(size);
            Kept kept;
            if (bytes.size() != size || !read(bytes.constData(), size, kept) || !put(kept))
                break;
            end -= size;
        }
    } catch (...) {
        // Memory run out here too: what is left is said.
    }
    return m_count - done;
}

void RecordsBefore::discard()
{
    if (m_writer.joinable())
        m_writer.join();
    m_flightState = Written;
    m_flightError = nullptr;
    if (m_file.isOpen())
        m_file.close();
    QFile::remove(m_file.fileName());
    m_pending.resize(0);
    m_flight.resize(0);
    m_count = 0;
    m_flightCount = 0;
    m_pendingCount = 0;
    m_written = 0;
}
