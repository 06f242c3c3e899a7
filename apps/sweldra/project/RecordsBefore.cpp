#include "project/RecordsBefore.h"

#include "util/ByteReader.h"
#include "util/ByteWriter.h"
#include "util/FilePaths.h"
#include "util/FileReplacement.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <type_traits>

#include <QFileInfo>
#include <QtEndian>

namespace {

// The head of a kept record: its place, its size, whether it is whole and its runs' count.
constexpr qint64 headBytes = 8 + 8 + 4 + 4 + 1 + 4;
// Each run: its offset and size, then its bytes (or its step, see Step).
constexpr qint64 runHeadBytes = 8;
// The entry's whole size at its end, to read the entries from the last.
constexpr qint64 tailBytes = 4;
// Set in a run's size where the run is kept as its step (see Step).
constexpr quint32 steppedBit = 0x80000000u;

// A check of bytes, to tell which of a few states a run of a record is in.
quint64 checkOf(const char *bytes, qint64 size)
{
    quint64 h = 0x9e3779b97f4a7c15ull ^ quint64(size);
    qint64 i = 0;
    for (; i + 8 <= size; i += 8) {
        quint64 word;
        std::memcpy(&word, bytes + i, 8);
        h = (h ^ word) * 0xff51afd7ed558ccdull;
        h ^= h >> 32;
    }
    quint64 word = 0;
    std::memcpy(&word, bytes + i, size_t(size - i));
    h = (h ^ word) * 0xc4ceb9fe1a85ec53ull;
    return h ^ (h >> 29);
}

// The first byte from i on where a and b differ; n where none does.
int firstDifference(const char *a, const char *b, int i, int n)
{
    for (; i + 8 <= n; i += 8) {
        const quint64 x = qFromLittleEndian<quint64>(a + i) ^ qFromLittleEndian<quint64>(b + i);
        if (x != 0)
            return i + __builtin_ctzll(x) / 8;
    }
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// The end of the run of differing bytes from i: past its last byte followed by as many equal
// bytes as a run's head (equal bytes fewer than that cost less inside the run), or n.
int runEnd(const char *a, const char *b, int i, int n)
{
    int end = i + 1;
    while (end + runHeadBytes <= n) {
        static_assert(runHeadBytes == 8, "a run's head is one word");
        const quint64 x = qFromLittleEndian<quint64>(a + end) ^ qFromLittleEndian<quint64>(b + end);
        if (x == 0)
            return end;
        end += (63 - __builtin_clzll(x)) / 8 + 1;
    }
    for (int j = end; j < n; ++j) {
        if (a[j] != b[j])
            end = j + 1;
    }
    return end;
}

// A run whose bytes before are the write's less a whole number in each of its fields (a shift
// of stored depths moves every depth field by the same steps, a beam's own edit each by a few):
// kept as those numbers, the write's bytes rebuild it. Fields of 2 or 4 bytes, either order.
struct Step
{
    qint64 begin = 0;
    int width = 0;
    bool little = false;
    // One number for every field, or one of a byte for each.
    bool each = false;
    qint64 fields = 0;
    qint64 one = 0;

    static constexpr quint8 littleBit = 0x10;
    static constexpr quint8 eachBit = 0x20;

    qint64 size() const { return fields * width; }
    qint64 keptBytes() const { return runHeadBytes + 1 + (each ? fields : 8) + 8; }

    quint64 field(const char *at) const
    {
        if (width == 2)
            return little ? qFromLittleEndian<quint16>(at) : qFromBigEndian<quint16>(at);
        return little ? qFromLittleEndian<quint32>(at) : qFromBigEndian<quint32>(at);
    }
    void setField(char *at, quint64 value) const
    {
        if (width == 2)
            little ? qToLittleEndian(quint16(value), at) : qToBigEndian(quint16(value), at);
        else
            little ? qToLittleEndian(quint32(value), at) : qToBigEndian(quint32(value), at);
    }
    // The signed difference after less before of one field.
    qint64 difference(const char *before, const char *after) const
    {
        if (width == 2)
            return qint16(quint16(field(after) - field(before)));
        return qint32(quint32(field(after) - field(before)));
    }
    // before from after, field by field, by the numbers given (one, or each's).
    void rebuild(char *bytes, const char *each) const
    {
        for (qint64 f = 0; f < fields; ++f) {
            char *const at = bytes + begin + f * width;
            const qint64 d = this->each ? qint8(each[f]) : one;
            setField(at, field(at) - quint64(d));
        }
    }
};

// Whether the fields' differences are all the first's (same), or each fits a byte (small).
template <typename T, bool Little>
void differences(const char *before, const char *after, qint64 fields, qint64 &first, bool &same,
    bool &small)
{
    using Signed = std::make_signed_t<T>;
    const auto read = [](const char *at) {
        return Little ? qFromLittleEndian<T>(at) : qFromBigEndian<T>(at);
    };
    first = Signed(T(read(after) - read(before)));
    same = true;
    small = true;
    for (qint64 f = 0; f < fields && (same || small); ++f) {
        const qint64 at = f * qint64(sizeof(T));
        const qint64 d = Signed(T(read(after + at) - read(before + at)));
        same = same && d == first;
        small = small && d >= -128 && d <= 127;
    }
}

// The cheapest step that rebuilds before's run [from, to) from after's, if one costs less than
// the run's bytes.
std::optional<Step> stepOf(const char *before, const char *after, qint64 size, qint64 from, qint64 to)
{
    std::optional<Step> best;
    qint64 cheapest = runHeadBytes + (to - from);
    // One number for the run costs this much: nothing shorter is worth looking for.
    if (cheapest <= Step().keptBytes())
        return best;
    for (const int width : { 2, 4 }) {
        for (const bool little : { false, true }) {
            for (int phase = 0; phase < width; ++phase) {
                Step step;
                step.begin = from - phase;
                step.width = width;
                step.little = little;
                step.fields = (to - step.begin + width - 1) / width;
                if (step.begin < 0 || step.begin + step.size() > size)
                    continue;
                const char *const a = before + step.begin;
                const char *const b = after + step.begin;
                bool same = false;
                bool small = false;
                if (width == 2)
                    little ? differences<quint16, true>(a, b, step.fields, step.one, same, small)
                           : differences<quint16, false>(a, b, step.fields, step.one, same, small);
                else
                    little ? differences<quint32, true>(a, b, step.fields, step.one, same, small)
                           : differences<quint32, false>(a, b, step.fields, step.one, same, small);
                step.each = !same;
                if ((same || small) && step.keptBytes() < cheapest) {
                    cheapest = step.keptBytes();
                    best = step;
                    if (same)
                        return best;
                }
            }
        }
    }
    return best;
}

} // namespace

QByteArray RecordsBefore::changesOf(
    const Place &place, const QByteArray &before, const QByteArray &after, bool *stepped)
{
    if (stepped != nullptr)
        *stepped = false;
    if (before == after)
        return {};
    QByteArray bytes;
    // Room for the head and a few runs at once: grown a field at a time it costs more than
    // finding the runs.
    bytes.reserve(int(headBytes + tailBytes + 4 * runHeadBytes + std::min(before.size(), 512)));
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
        for (int i = firstDifference(a, b, 0, n); i < n; i = firstDifference(a, b, i, n)) {
            // Equal bytes shorter than a run's head stay inside the run: they cost less there.
            const int end = runEnd(a, b, i, n);
            int last = end;
            const std::optional<Step> step = stepOf(a, b, n, i, end);
            if (step) {
                out.u32(quint32(step->begin));
                out.u32(quint32(step->size()) | steppedBit);
                out.u8(quint8(step->width | (step->little ? Step::littleBit : 0)
                    | (step->each ? Step::eachBit : 0)));
                if (step->each) {
                    char each[256];
                    for (qint64 f = 0; f < step->fields; ++f) {
                        const qint64 at = step->begin + f * step->width;
                        each[f % 256] = char(qint8(step->difference(a + at, b + at)));
                        if (f % 256 == 255 || f + 1 == step->fields)
                            out.write(each, f % 256 + 1);
                    }
                } else {
                    out.i64(step->one);
                }
                out.u64(checkOf(a + step->begin, step->size()));
                last = std::max(end, int(step->begin + step->size()));
                if (stepped != nullptr)
                    *stepped = true;
            } else {
                out.u32(quint32(i));
                out.u32(quint32(end - i));
                out.write(a + i, end - i);
            }
            ++runs;
            i = last;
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
        const quint32 sized = in.u32();
        const quint32 size = sized & ~steppedBit;
        if (!in.ok() || quint64(offset) + size > m_size)
            return false;
        if ((sized & steppedBit) == 0) {
            const char *bytes = in.view(size);
            if (!in.ok() || bytes == nullptr)
                return false;
            std::memcpy(record.data() + offset, bytes, size);
            continue;
        }
        Step step;
        const quint8 form = in.u8();
        step.width = form & 0x0f;
        step.little = (form & Step::littleBit) != 0;
        step.each = (form & Step::eachBit) != 0;
        if (step.width != 2 && step.width != 4)
            return false;
        step.fields = size / step.width;
        const char *each = step.each ? in.view(step.fields) : nullptr;
        step.one = step.each ? 0 : in.i64();
        const quint64 check = in.u64();
        if (!in.ok() || (step.each && each == nullptr) || step.size() != size)
            return false;
        // The run as it was, or as the write left it: anything else (a write cut short) is
        // not this run's to rebuild.
        char *const run = record.data() + offset;
        if (checkOf(run, size) == check)
            continue;
        QByteArray rebuilt(run, int(size));
        step.rebuild(rebuilt.data(), each);
        if (checkOf(rebuilt.constData(), size) != check)
            return false;
        std::memcpy(run, rebuilt.constData(), size);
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
        const bool made = !m_file.exists();
        if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
            *reason = m_file.fileName() + QStringLiteral(": ") + m_file.errorString();
            return false;
        }
        // Beside the project's point file: another account of its group exports next.
        if (made)
            Tvl::Util::takeFolderGroupAccess(
                int(m_file.handle()), QFileInfo(m_file.fileName()).absolutePath());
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
