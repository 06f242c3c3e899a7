#include "decode/sp/WrittenHeights.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "util/FileReplacement.h"
#include "util/Sha1.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Tvl::Sp {

namespace {

// The first layout: pings by position, no files, no checksums.
const QByteArray unplacedTag("TVLHWR01");
// The second: per file written into, each ping's record before the first write and after
// the last.
const QByteArray fileTag("TVLHWR02");
// Per ping, every state of its record, heights as floats.
const QByteArray stateTag("TVLHWR03");
// Per ping, the states still judged by, heights at the writer's resolution, 64-bit counts.
const QByteArray compactTag("TVLHWR04");
// As the compact layout, with the states retired, and a checksum of the whole record after
// its end tag.
const QByteArray summedTag("TVLHWR05");
const QByteArray endTag("TVLHWEND");

constexpr quint8 checkedBit = 1;
constexpr quint8 beforeBit = 2;
constexpr quint8 retiredBit = 4;

// Heights encodings.
constexpr char floatHeights = 1;
constexpr char steppedHeights = 2;

// Of the states holding heights, those last used are kept: the record a file is in, the one
// it was in before, and one more for a copy made between. Records holding none are kept all.
constexpr size_t keptHeightStates = 3;
// Of the states retired, those last retired are still known as such.
constexpr size_t keptRetiredStates = 8;

constexpr qint64 chunkSize = qint64(1) << 20;

float pingShiftOf(const Data::PingResult &ping)
{
    return (ping.flags & Data::PingResult::FlagApplyCorrections) ? ping.verticalCorrection : 0.0f;
}

// The beam's height edit beyond its ping's shift.
float beamShiftOf(const Data::PingBeam &beam, float pingShift)
{
    return float(Decode::heightEditOf(beam) - double(pingShift));
}

// std::llround without the library call, which an export makes for every sounding: below
// 2^52 the truncated value and the fraction it leaves are exact, halves go away from zero.
qint64 roundedToWhole(double value)
{
    constexpr double exactBelow = 4503599627370496.0;
    if (!(std::fabs(value) < exactBelow))
        return std::llround(value);
    qint64 whole = qint64(value);
    const double fraction = value - double(whole);
    if (fraction >= 0.5)
        ++whole;
    else if (fraction <= -0.5)
        --whole;
    return whole;
}

// Whole steps of a height at a writer's resolution.
qint64 stepsOf(double metres, int unitsPerMetre)
{
    return roundedToWhole(metres * unitsPerMetre);
}

// The nearest multiple of step (halves away from zero).
qint64 nearestMultiple(qint64 steps, int step)
{
    return step > 1 ? step * roundedToWhole(double(steps) / step) : steps;
}

// The last beam's result, taken again for a beam whose edit and held height are the same to
// the bit: a ping's beams mostly share their ping's shift, and the steps of each are dearer
// than the look.
template <typename T> class LastBeam
{
public:
    template <typename Compute> T of(double edit, float held, Compute compute)
    {
        quint64 editBits = 0;
        quint32 heldBits = 0;
        std::memcpy(&editBits, &edit, sizeof edit);
        std::memcpy(&heldBits, &held, sizeof held);
        if (!m_known || editBits != m_edit || heldBits != m_held) {
            m_value = compute();
            m_known = true;
            m_edit = editBits;
            m_held = heldBits;
        }
        return m_value;
    }

private:
    bool m_known = false;
    quint64 m_edit = 0;
    quint32 m_held = 0;
    T m_value {};
};

WrittenHeights::Heights heightsOf(const Data::PingResult &ping)
{
    WrittenHeights::Heights heights;
    heights.shift = pingShiftOf(ping);
    heights.beams.reserve(ping.beams.size());
    for (const Data::PingBeam &beam : ping.beams)
        heights.beams.push_back(beamShiftOf(beam, heights.shift));
    if (std::all_of(heights.beams.begin(), heights.beams.end(), [](float b) { return b == 0.0f; }))
        heights.beams.clear();
    return heights;
}

void putVarint(std::string &out, quint64 value)
{
    while (value >= 0x80) {
        out.push_back(char(quint8(value) | 0x80));
        value >>= 7;
    }
    out.push_back(char(value));
}

quint64 zigzag(qint64 value)
{
    return (quint64(value) << 1) ^ quint64(value >> 63);
}

qint64 unzigzag(quint64 value)
{
    return qint64(value >> 1) ^ -qint64(value & 1);
}

// A little-endian base-128 number from the bytes nextByte gives; ok false when it runs past
// 64 bits.
template <typename NextByte> quint64 readVarint(NextByte nextByte, bool &ok)
{
    quint64 value = 0;
    for (int shift = 0; shift < 64 && ok; shift += 7) {
        const quint8 byte = nextByte();
        value |= quint64(byte & 0x7F) << shift;
        if (!(byte & 0x80))
            return value;
    }
    ok = false;
    return 0;
}

void putF32(std::string &out, float value)
{
    char bytes[4];
    qToLittleEndian<float>(value, bytes);
    out.append(bytes, 4);
}

// A checksum of a stream of bytes, however it is cut: the first 8 bytes (little-endian) of the
// SHA-1 of the SHA-1s of its 1 MiB blocks, the last block as long as it is.
class BlockDigest
{
public:
    void add(const char *data, size_t size)
    {
        while (size > 0) {
            const size_t n = std::min(size, blockSize - m_block.size());
            m_block.append(data, n);
            data += n;
            size -= n;
            if (m_block.size() == blockSize)
                endBlock();
        }
    }

    quint64 value() const
    {
        std::string digests = m_digests;
        if (!m_block.empty()) {
            const Util::Sha1Digest last = Util::sha1(m_block.data(), qint64(m_block.size()));
            digests.append(reinterpret_cast<const char *>(last.data()), last.size());
        }
        return qFromLittleEndian<quint64>(Util::sha1(digests.data(), qint64(digests.size())).data());
    }

private:
    static constexpr size_t blockSize = size_t(1) << 20;

    void endBlock()
    {
        const Util::Sha1Digest digest = Util::sha1(m_block.data(), qint64(m_block.size()));
        m_digests.append(reinterpret_cast<const char *>(digest.data()), digest.size());
        m_block.clear();
    }

    std::string m_block;
    std::string m_digests;
};

// Reads a string of heights.
class BlobReader
{
public:
    explicit BlobReader(const std::string &bytes)
        : m_bytes(bytes)
    { }

    bool ok() const { return m_ok; }
    bool atEnd() const { return m_at == m_bytes.size(); }

    quint8 u8()
    {
        if (m_at >= m_bytes.size()) {
            m_ok = false;
            return 0;
        }
        return quint8(m_bytes[m_at++]);
    }

    quint64 varint()
    {
        return readVarint([this] { return u8(); }, m_ok);
    }

    float f32()
    {
        if (m_bytes.size() - m_at < 4) {
            m_ok = false;
            m_at = m_bytes.size();
            return 0.0f;
        }
        const float value = qFromLittleEndian<float>(m_bytes.data() + m_at);
        m_at += 4;
        return value;
    }

private:
    const std::string &m_bytes;
    size_t m_at = 0;
    bool m_ok = true;
};

} // namespace

// Reads a record file in chunks, whatever its size.
class RecordStream
{
public:
    explicit RecordStream(QIODevice &device)
        : m_device(device)
    { }

    bool ok() const { return m_ok; }
    bool atEnd() { return m_at == m_buffer.size() && !refill(1); }

    bool read(char *out, qint64 count)
    {
        while (count > 0 && m_ok) {
            if (m_at == m_buffer.size() && !refill(1)) {
                m_ok = false;
                break;
            }
            const qint64 n = std::min<qint64>(count, m_buffer.size() - m_at);
            std::memcpy(out, m_buffer.constData() + m_at, size_t(n));
            m_at += int(n);
            out += n;
            count -= n;
        }
        return m_ok;
    }

    template <typename T> T value()
    {
        const char *at = take(int(sizeof(T)));
        return at != nullptr ? qFromLittleEndian<T>(at) : T();
    }

    quint8 u8()
    {
        if (m_at < m_buffer.size())
            return quint8(m_buffer.constData()[m_at++]);
        return value<quint8>();
    }
    quint32 u32() { return value<quint32>(); }
    quint64 u64() { return value<quint64>(); }
    qint64 i64() { return value<qint64>(); }
    float f32() { return value<float>(); }

    quint64 varint()
    {
        return readVarint([this] { return u8(); }, m_ok);
    }

    // Skips count bytes; false past the end.
    bool skip(quint64 count)
    {
        char scratch[4096];
        while (count > 0 && m_ok) {
            const qint64 n = qint64(std::min<quint64>(count, sizeof scratch));
            read(scratch, n);
            count -= quint64(n);
        }
        return m_ok;
    }

    // The checksum of the bytes read so far.
    quint64 digest()
    {
        hashConsumed();
        return m_digest.value();
    }

    bool string(std::string &out, quint64 count)
    {
        // A count past the file's end is damage, not something to allocate.
        if (count > quint64(std::max<qint64>(0, m_device.size())) + quint64(m_buffer.size())) {
            m_ok = false;
            return false;
        }
        out.resize(size_t(count));
        return read(out.data(), qint64(count));
    }

private:
    // The next count bytes, whole in the buffer; none past the end.
    const char *take(int count)
    {
        if (m_buffer.size() - m_at < count && !refill(count)) {
            m_ok = false;
            return nullptr;
        }
        const char *at = m_buffer.constData() + m_at;
        m_at += count;
        return at;
    }

    void hashConsumed()
    {
        m_digest.add(m_buffer.constData() + m_hashed, size_t(m_at - m_hashed));
        m_hashed = m_at;
    }

    // Keeps what is left and reads on; false when fewer than count bytes are left then.
    bool refill(int count)
    {
        hashConsumed();
        m_hashed = 0;
        QByteArray next = m_buffer.mid(m_at);
        next += m_device.read(chunkSize);
        m_buffer = std::move(next);
        m_at = 0;
        return m_buffer.size() >= count;
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    int m_at = 0;
    // Of the buffer, the bytes up to here are in the digest.
    int m_hashed = 0;
    BlockDigest m_digest;
    bool m_ok = true;
};

namespace {

// Writes a record file in chunks.
class RecordWriter
{
public:
    explicit RecordWriter(QIODevice &device)
        : m_device(device)
    { }

    bool ok() const { return m_ok; }

    void write(const char *data, size_t size)
    {
        m_digest.add(data, size);
        m_buffer.append(data, size);
        if (qint64(m_buffer.size()) >= chunkSize)
            flush();
    }
    void write(const QByteArray &bytes) { write(bytes.constData(), size_t(bytes.size())); }
    void write(const std::string &bytes) { write(bytes.data(), bytes.size()); }

    template <typename T> void value(T v)
    {
        char bytes[sizeof(T)];
        qToLittleEndian<T>(v, bytes);
        write(bytes, sizeof(T));
    }

    void varint(quint64 v)
    {
        std::string bytes;
        putVarint(bytes, v);
        write(bytes);
    }

    // The checksum of the bytes written so far.
    quint64 digest() const { return m_digest.value(); }

    bool flush()
    {
        if (!m_buffer.empty() && m_ok)
            m_ok = m_device.write(m_buffer.data(), qint64(m_buffer.size())) == qint64(m_buffer.size());
        m_buffer.clear();
        return m_ok;
    }

private:
    QIODevice &m_device;
    std::string m_buffer;
    BlockDigest m_digest;
    bool m_ok = true;
};

bool readFloatHeights(RecordStream &in, WrittenHeights::Heights &heights)
{
    heights.shift = in.f32();
    const quint32 beams = in.u32();
    heights.beams.clear();
    for (quint32 b = 0; b < beams && in.ok(); ++b)
        heights.beams.push_back(in.f32());
    return in.ok();
}

// The folder's entry, so that a rename in it outlasts a crash of the machine.
void syncFolderOf(const QString &path)
{
#ifdef Q_OS_UNIX
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path)
#endif
}

} // namespace

bool WrittenHeights::Heights::isZero() const
{
    return shift == 0.0f
        && std::all_of(beams.begin(), beams.end(), [](float b) { return b == 0.0f; });
}

bool WrittenHeights::Heights::operator==(const Heights &other) const
{
    return shift == other.shift && beams == other.beams;
}

QString WrittenHeights::pathFor(const QString &pointFilePath)
{
    return pointFilePath + QStringLiteral(".written");
}

quint64 WrittenHeights::checksumOf(const QByteArray &record)
{
    return qFromLittleEndian<quint64>(Util::sha1(record).data());
}

std::string WrittenHeights::encode(const Heights &heights, int unitsPerMetre)
{
    std::string out;
    if (heights.isZero())
        return out;
    if (unitsPerMetre > 0) {
        out.push_back(steppedHeights);
        putVarint(out, quint64(unitsPerMetre));
        putVarint(out, zigzag(roundedToWhole(double(heights.shift) * unitsPerMetre)));
        putVarint(out, heights.beams.size());
        for (const float beam : heights.beams)
            putVarint(out, zigzag(roundedToWhole(double(beam) * unitsPerMetre)));
    } else {
        out.push_back(floatHeights);
        putF32(out, heights.shift);
        putVarint(out, heights.beams.size());
        for (const float beam : heights.beams)
            putF32(out, beam);
    }
    return out;
}

WrittenHeights::Heights WrittenHeights::decode(const std::string &bytes)
{
    Heights heights;
    if (bytes.empty())
        return heights;
    BlobReader in(bytes);
    const quint8 kind = in.u8();
    if (kind == steppedHeights) {
        const double units = double(in.varint());
        const auto value = [&] { return units > 0 ? float(double(unzigzag(in.varint())) / units) : 0.0f; };
        heights.shift = value();
        const quint64 beams = in.varint();
        for (quint64 b = 0; b < beams && in.ok(); ++b)
            heights.beams.push_back(value());
    } else {
        heights.shift = in.f32();
        const quint64 beams = in.varint();
        for (quint64 b = 0; b < beams && in.ok(); ++b)
            heights.beams.push_back(in.f32());
    }
    return heights;
}

bool WrittenHeights::load(const QString &path)
{
    m_pings.clear();
    m_unplacedKept = QDateTime();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    RecordStream in(file);
    QByteArray tag(compactTag.size(), '\0');
    in.read(tag.data(), tag.size());
    bool ok = in.ok();
    const bool summed = tag == summedTag;
    if (ok && (tag == compactTag || summed)) {
        const qint64 kept = in.i64();
        if (kept >= 0)
            m_unplacedKept = QDateTime::fromMSecsSinceEpoch(kept, Qt::UTC);
        const quint64 pings = in.u64();
        qint64 last = 0;
        for (quint64 p = 0; p < pings && ok && in.ok(); ++p) {
            const qint64 position = in.i64();
            // Pings are kept in order of their places: anything else is damage.
            ok = p == 0 || position > last;
            last = position;
            // In order of their places: each goes at the end.
            States &states = m_pings.emplace_hint(m_pings.end(), position, States())->second;
            const quint64 count = in.varint();
            states.reserve(size_t(std::min<quint64>(count, 64)));
            for (quint64 s = 0; s < count && ok && in.ok(); ++s) {
                State state;
                const quint8 flags = in.u8();
                state.checked = flags & checkedBit;
                state.retired = summed && (flags & retiredBit);
                if (state.checked)
                    state.checksum = in.u64();
                ok = in.string(state.heights, in.varint());
                states.push_back(std::move(state));
            }
        }
        QByteArray end(endTag.size(), '\0');
        in.read(end.data(), end.size());
        ok = ok && in.ok() && end == endTag;
        // A record changed by a bit is refused as one cut short is.
        if (summed) {
            const quint64 computed = in.digest();
            ok = ok && in.u64() == computed;
        }
        ok = ok && in.ok() && in.atEnd();
    } else if (ok && tag == stateTag) {
        const quint32 pings = in.u32();
        for (quint32 p = 0; p < pings && ok && in.ok(); ++p) {
            States &states = m_pings[in.i64()];
            const quint32 count = in.u32();
            for (quint32 s = 0; s < count && ok && in.ok(); ++s) {
                State state;
                state.checked = in.u8() & checkedBit;
                state.checksum = in.u64();
                Heights heights;
                ok = readFloatHeights(in, heights);
                state.heights = encode(heights, 0);
                // Judged as that version judged it until the ping is written again.
                keep(states, std::move(state), false);
            }
        }
        ok = ok && in.ok() && in.atEnd();
    } else if (ok && (tag == fileTag || tag == unplacedTag)) {
        ok = readFirstLayouts(in, tag == fileTag) && in.atEnd();
        // The first layout was kept right after the file it names none of was written.
        if (ok && tag == unplacedTag)
            m_unplacedKept = QFileInfo(path).lastModified().toUTC();
    } else {
        ok = false;
    }
    if (!ok || !in.ok()) {
        m_pings.clear();
        m_unplacedKept = QDateTime();
        return false;
    }
    dropUnwritten();
    return true;
}

bool WrittenHeights::readFirstLayouts(RecordStream &in, bool placed)
{
    // Each file's record before the first write held nothing of the edits, after the last
    // what was written.
    const auto readPings = [&] {
        const quint32 count = in.u32();
        for (quint32 i = 0; i < count && in.ok(); ++i) {
            States &states = m_pings[in.i64()];
            quint8 flags = 0;
            quint64 before = 0;
            quint64 after = 0;
            if (placed) {
                flags = in.u8();
                before = in.u64();
                after = in.u64();
            }
            Heights heights;
            if (!readFloatHeights(in, heights))
                return false;
            // A copy made after an export took the edit again there: its record before
            // is another file's after, and holds what was written.
            const bool writtenElsewhere = std::any_of(states.begin(), states.end(),
                [before](const State &state) { return state.checked && state.checksum == before; });
            if ((flags & beforeBit) && !writtenElsewhere)
                keep(states, State { true, before, {} }, false);
            State written;
            written.checked = flags & checkedBit;
            written.checksum = written.checked ? after : 0;
            written.heights = encode(heights, 0);
            keep(states, std::move(written), false);
        }
        return in.ok();
    };
    if (placed) {
        const quint32 files = in.u32();
        for (quint32 f = 0; f < files && in.ok(); ++f) {
            const quint32 size = in.u32();
            if (size == 0 || !in.skip(size) || !readPings())
                return false;
        }
    }
    return readPings();
}

bool WrittenHeights::heightless(const States &states)
{
    return std::all_of(states.begin(), states.end(),
        [](const State &state) { return state.heights.empty() && !state.retired; });
}

void WrittenHeights::dropUnwritten()
{
    // A ping known by one record holding nothing is as if never written, and so is one known
    // only by states without a checksum that hold nothing.
    for (auto p = m_pings.begin(); p != m_pings.end();) {
        const States &states = p->second;
        const bool checked = std::any_of(
            states.begin(), states.end(), [](const State &state) { return state.checked; });
        const bool unwritten = heightless(states) && (!checked || states.size() == 1);
        p = unwritten ? m_pings.erase(p) : std::next(p);
    }
}

bool WrittenHeights::save(const QString &path, QString *error) const
{
    if (empty()) {
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        if (error != nullptr)
            *error = QStringLiteral("%1 could not be removed").arg(path);
        return false;
    }
    Util::FileReplacement file(path);
    if (file.open()) {
        RecordWriter out(file);
        out.write(summedTag);
        out.value<qint64>(m_unplacedKept.isValid() ? m_unplacedKept.toMSecsSinceEpoch() : -1);
        out.value<quint64>(quint64(m_pings.size()));
        for (const auto &[position, states] : m_pings) {
            out.value<qint64>(position);
            out.varint(states.size());
            for (const State &state : states) {
                out.value<quint8>(quint8((state.checked ? checkedBit : 0) | (state.retired ? retiredBit : 0)));
                if (state.checked)
                    out.value<quint64>(state.checksum);
                out.varint(state.heights.size());
                out.write(state.heights);
            }
        }
        out.write(endTag);
        out.value<quint64>(out.digest());
        if (out.flush() && file.commit()) {
            syncFolderOf(path);
            return true;
        }
    }
    if (error != nullptr)
        *error = path + QStringLiteral(": ") + file.errorString();
    file.cancelWriting();
    return false;
}

void WrittenHeights::keep(States &states, State state, bool prune)
{
    // One state per record; one without a checksum, the last.
    states.erase(std::remove_if(states.begin(), states.end(),
                     [&state](const State &kept) {
                         return kept.checked == state.checked
                             && (!state.checked || kept.checksum == state.checksum);
                     }),
        states.end());
    states.push_back(std::move(state));
    if (!prune)
        return;
    // The oldest states holding heights beyond those kept are no longer judged by: a record
    // still in one is refused, never written twice, and known as retired for a while.
    size_t holding = 0;
    size_t retired = 0;
    for (const State &s : states) {
        holding += s.heights.empty() ? 0 : 1;
        retired += s.retired ? 1 : 0;
    }
    for (State &s : states) {
        if (holding <= keptHeightStates)
            break;
        if (!s.heights.empty() && s.checked) {
            s.heights.clear();
            s.retired = true;
            --holding;
            ++retired;
        }
    }
    for (auto s = states.begin(); retired > keptRetiredStates && s != states.end();) {
        if (s->retired) {
            s = states.erase(s);
            --retired;
        } else {
            ++s;
        }
    }
}

size_t WrittenHeights::stateCount(qint64 position) const
{
    const auto found = m_pings.find(position);
    return found == m_pings.end() ? 0 : found->second.size();
}

bool WrittenHeights::hasUnplaced() const
{
    for (const auto &[position, states] : m_pings) {
        if (std::any_of(states.begin(), states.end(), [](const State &s) { return !s.checked; }))
            return true;
    }
    return false;
}

bool WrittenHeights::unplacedBelongTo(const QDateTime &sourceModified) const
{
    // The earlier version kept its record right after closing the file it wrote: a file last
    // changed just before then is that file (or a copy with its time); one changed earlier
    // or later may hold anything.
    constexpr qint64 before = 120 * 1000;
    constexpr qint64 after = 2 * 1000;
    if (!m_unplacedKept.isValid() || !sourceModified.isValid())
        return false;
    const qint64 lag = sourceModified.msecsTo(m_unplacedKept);
    return lag >= -after && lag <= before;
}

WrittenHeights::Verdict WrittenHeights::judge(
    qint64 position, quint64 checksum, bool unplacedBelong, Heights &held) const
{
    held = Heights();
    const auto found = m_pings.find(position);
    if (found == m_pings.end() || found->second.empty())
        return Verdict::Held;
    const States &states = found->second;
    for (auto state = states.rbegin(); state != states.rend(); ++state) {
        if (state->checked && state->checksum == checksum) {
            if (state->retired)
                return Verdict::Retired;
            held = decode(state->heights);
            return Verdict::Held;
        }
    }
    // Point states alone were written into the ping: whatever another program changed since,
    // the record holds no height of the project's.
    if (heightless(states))
        return Verdict::Held;
    for (auto state = states.rbegin(); state != states.rend(); ++state) {
        if (!state->checked) {
            if (!unplacedBelong)
                return Verdict::Unplaced;
            held = decode(state->heights);
            return Verdict::Held;
        }
    }
    return Verdict::Changed;
}

std::optional<WrittenHeights::Heights> WrittenHeights::heldBy(
    const Data::PingResult &ping, const QByteArray &record) const
{
    const auto found = m_pings.find(ping.recordPosition);
    if (found == m_pings.end() || found->second.empty())
        return Heights();
    if (record.isEmpty())
        return decode(found->second.back().heights);
    Heights held;
    if (judge(ping.recordPosition, checksumOf(record), true, held) != Verdict::Held)
        return std::nullopt;
    return held;
}

void WrittenHeights::beyond(const Data::PingResult &ping, const Heights &held,
    Data::PingResult &out, int unitsPerMetre, int beamStep)
{
    out = ping;
    setBeyond(ping, held, out, unitsPerMetre, beamStep);
    out.updateBeamsFromHeader();
}

void WrittenHeights::setBeyond(const Data::PingResult &ping, const Heights &held,
    Data::PingResult &out, int unitsPerMetre, int beamStep)
{
    const float pingShift = pingShiftOf(ping);
    // A stepping writer given whole steps rounds nothing: the steps of the edit less those
    // held, so that the record ends where one export of the edit ends, whatever was held.
    const auto stepsBeyond = [unitsPerMetre](double edit, double heldMetres) {
        return double(stepsOf(float(edit), unitsPerMetre) - stepsOf(heldMetres, unitsPerMetre))
            / unitsPerMetre;
    };
    const bool stepped = unitsPerMetre > 0;
    const float shift
        = stepped ? float(stepsBeyond(pingShift, held.shift)) : pingShift - held.shift;
    // A beam's own height in coarser steps than its ping's: the steps of the edit beyond the
    // ping's, to the nearest of the beam's, less those held.
    const auto ownBeyond = [&](double edit, double heldBeam) {
        const qint64 pingSteps = stepsOf(double(pingShift), unitsPerMetre);
        const qint64 heldPing = stepsOf(double(held.shift), unitsPerMetre);
        const qint64 target
            = nearestMultiple(stepsOf(float(edit), unitsPerMetre) - pingSteps, beamStep);
        const qint64 heldOwn = stepsOf(double(held.shift) + heldBeam, unitsPerMetre) - heldPing;
        return double(target - heldOwn) / unitsPerMetre;
    };
    const bool coarseBeams = stepped && beamStep > 1;
    // The steps a beam without its own height holds, the same for every such beam.
    const qint64 heldPingSteps = stepped ? stepsOf(double(held.shift), unitsPerMetre) : 0;
    out.verticalCorrection = shift;
    if (shift != 0.0f)
        out.flags |= Data::PingResult::FlagApplyCorrections;
    else
        out.flags &= quint16(~Data::PingResult::FlagApplyCorrections);
    // Of a beam beyond held.beams the steps held are its ping's, as of a beam holding 0.
    LastBeam<float> last;
    for (size_t b = 0; b < ping.beams.size(); ++b) {
        const float heldBeam = b < held.beams.size() ? held.beams[b] : 0.0f;
        const double edit = Decode::heightEditOf(ping.beams[b]);
        const float beamShift = last.of(edit, heldBeam, [&] {
            if (coarseBeams)
                return float(ownBeyond(edit, double(heldBeam)));
            if (stepped) {
                const qint64 heldSteps = b < held.beams.size()
                    ? stepsOf(double(held.shift) + double(heldBeam), unitsPerMetre)
                    : heldPingSteps;
                return float(double(stepsOf(float(edit), unitsPerMetre) - heldSteps) / unitsPerMetre
                    - double(shift));
            }
            return beamShiftOf(ping.beams[b], pingShift) - heldBeam;
        });
        Data::PingBeam &beam = out.beams[b];
        beam.verticalCorrection = beamShift;
        if (beamShift != 0.0f)
            beam.flags |= Data::PingResult::BeamFlagApplyCorrection;
        else
            beam.flags &= quint8(~Data::PingResult::BeamFlagApplyCorrection);
    }
}

WrittenHeights::Heights WrittenHeights::afterWrite(const Data::PingResult &ping,
    const Heights &held, const Data::PingResult &edits, int unitsPerMetre, int beamStep)
{
    // A writer that stores heights as given holds the project's edit.
    if (unitsPerMetre <= 0)
        return heightsOf(ping);
    // One that steps them moves each height by the edit rounded to its step.
    const double units = unitsPerMetre;
    const auto steps = [unitsPerMetre](double metres) { return stepsOf(metres, unitsPerMetre); };
    const qint64 heldShift = steps(held.shift);
    const qint64 editShift = steps(pingShiftOf(edits));
    const qint64 shift = heldShift + editShift;
    // What a beam without its own height holds: the same for every such beam.
    const qint64 heldOwnOfPing = steps(double(held.shift)) - heldShift;
    Heights heights;
    heights.shift = float(double(shift) / units);
    heights.beams.reserve(edits.beams.size());
    bool own = false;
    LastBeam<qint64> last;
    for (size_t b = 0; b < edits.beams.size(); ++b) {
        const float heldBeam = b < held.beams.size() ? held.beams[b] : 0.0f;
        const double edit = Decode::heightEditOf(edits.beams[b]);
        const qint64 beam = last.of(edit, heldBeam, [&] {
            // The beam's own steps held, and those its edit moves it by (in the beam's steps).
            const qint64 heldOwn = b < held.beams.size()
                ? steps(double(held.shift) + double(heldBeam)) - heldShift
                : heldOwnOfPing;
            return heldOwn + nearestMultiple(steps(edit) - editShift, beamStep);
        });
        own = own || beam != 0;
        heights.beams.push_back(float(double(beam) / units));
    }
    if (!own)
        heights.beams.clear();
    return heights;
}

void WrittenHeights::note(qint64 position, quint64 before, const Heights &held, quint64 after,
    const Heights &heights, int unitsPerMetre)
{
    States &states = m_pings[position];
    // A record with a checksum now stands for what an earlier layout kept without one.
    states.erase(std::remove_if(states.begin(), states.end(),
                     [](const State &state) { return !state.checked; }),
        states.end());
    keep(states, State { true, before, encode(held, unitsPerMetre) });
    keep(states, State { true, after, encode(heights, unitsPerMetre) });
    if (states.size() == 1 && states.front().heights.empty())
        m_pings.erase(position);
}

void WrittenHeights::noteWritten(
    const Data::PingResult &ping, const QByteArray &before, const QByteArray &after)
{
    const std::optional<Heights> held = heldBy(ping, before);
    if (!before.isEmpty() && !after.isEmpty() && held) {
        note(ping.recordPosition, checksumOf(before), *held, checksumOf(after), heightsOf(ping), 0);
        return;
    }
    States &states = m_pings[ping.recordPosition];
    if (!before.isEmpty() && held)
        keep(states, State { true, checksumOf(before), encode(*held, 0) });
    keep(states,
        State { !after.isEmpty(), after.isEmpty() ? 0 : checksumOf(after), encode(heightsOf(ping), 0) });
    if (states.size() == 1 && states.front().heights.empty())
        m_pings.erase(ping.recordPosition);
}

} // namespace Tvl::Sp
