#include "decode/gsf/GsfPingUpdater.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "decode/gsf/GsfFile.h"

#include <QtEndian>

#include <cmath>
#include <limits>

#ifdef Q_OS_UNIX
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace Tvl::Decode::Gsf {

namespace {

constexpr qint64 beamCountOffset = 16;
constexpr quint8 pointRejected = 0x01;

// Stores an unsigned value of the field's width, rounded half away from zero; false when it
// does not fit.
bool putUnsigned(char *at, int width, double value)
{
    const double limit = width == 1 ? 255.0 : width == 2 ? 65535.0 : 4294967295.0;
    // Exactly the values that round into the field (NaN none), rounded without a library
    // call, which an export makes for every sounding: the fraction truncating leaves is exact.
    if (!(value > -0.5 && value < limit + 0.5))
        return false;
    const qint64 whole = qint64(value);
    const quint32 rounded = quint32(whole + (value - double(whole) >= 0.5 ? 1 : 0));
    if (width == 1)
        *reinterpret_cast<quint8 *>(at) = quint8(rounded);
    else if (width == 2)
        qToBigEndian<quint16>(quint16(rounded), at);
    else
        qToBigEndian<quint32>(rounded, at);
    return true;
}

double getUnsigned(const char *at, int width)
{
    if (width == 1)
        return double(*reinterpret_cast<const quint8 *>(at));
    if (width == 2)
        return double(qFromBigEndian<quint16>(at));
    return double(qFromBigEndian<quint32>(at));
}

#ifdef Q_OS_UNIX
// All size bytes from at, again where a signal broke the read off; false at an error or the
// file's end.
bool readAt(int handle, qint64 at, char *into, qint64 size)
{
    while (size > 0) {
        const ssize_t got = ::pread(handle, into, size_t(size), off_t(at));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        at += got;
        into += got;
        size -= got;
    }
    return true;
}

// The parts one after another from at, the rest again after a short write or a signal; false
// when the file takes no more.
bool writeAt(int handle, qint64 at, iovec *parts, int count)
{
    while (count > 0) {
        const ssize_t put = ::pwritev(handle, parts, count, off_t(at));
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        at += put;
        size_t left = size_t(put);
        while (count > 0 && left >= parts->iov_len) {
            left -= parts->iov_len;
            ++parts;
            --count;
        }
        if (count > 0) {
            parts->iov_base = static_cast<char *>(parts->iov_base) + left;
            parts->iov_len -= left;
        }
    }
    return true;
}
#endif

} // namespace

GsfPingUpdater::GsfPingUpdater() = default;

GsfPingUpdater::~GsfPingUpdater()
{
    close();
}

bool GsfPingUpdater::open(const QString &path)
{
    close();
    GsfFile reader;
    if (!reader.open(path))
        return false;
    m_file.setFileName(path);
    // Each record goes to the file in one write, as a later read of it sees it whole.
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Unbuffered))
        return false;
    m_pingHeaderSize = reader.pingHeaderSize();
    Records records;
    for (;;) {
        quint32 id = 0;
        // The depths are rewritten in place: only where the records lie and the factors in
        // force are needed, not the soundings.
        if (reader.step(id, records) <= 0)
            break;
        if (id != RecordSwathBathymetryPing)
            continue;
        const GsfFile::RecordPlace &place = reader.lastRecord();
        PingEntry entry;
        entry.dataOffset = place.dataOffset;
        entry.dataSize = place.dataSize;
        entry.hasChecksum = place.hasChecksum;
        entry.depth = reader.scaleFactor(ArrayDepth);
        m_pings.push_back(entry);
    }
    return true;
}

void GsfPingUpdater::close()
{
    if (m_file.isOpen())
        m_file.close();
    m_pings.clear();
}

quint8 GsfPingUpdater::updatedBeamFlags(quint8 stored, quint8 pointFlags)
{
    const bool rejected = (pointFlags & pointRejected) != 0;
    quint8 flags = rejected ? quint8(stored | 0x01) : quint8(stored & ~0x01);
    if (rejected)
        flags |= pointFlags & 0x0C;
    return flags;
}

QByteArray GsfPingUpdater::recordOf(const Data::PingResult &ping) const
{
    const PingEntry *entry = entryOf(ping);
    // A record no byte array can hold is not read, as a read of the file would not.
    if (entry == nullptr || entry->dataSize >= std::numeric_limits<int>::max() - 64)
        return {};
#ifdef Q_OS_UNIX
    QByteArray record(int(entry->dataSize), Qt::Uninitialized);
    return readAt(m_file.handle(), entry->dataOffset, record.data(), entry->dataSize)
        ? record
        : QByteArray();
#else
    const QMutexLocker lock(&m_seekLock);
    if (!m_file.seek(entry->dataOffset))
        return {};
    QByteArray record = m_file.read(entry->dataSize);
    return record.size() == entry->dataSize ? record : QByteArray();
#endif
}

const GsfPingUpdater::PingEntry *GsfPingUpdater::entryOf(const Data::PingResult &ping) const
{
    const qint64 number = ping.recordPosition;
    if (!isOpen() || number < 1 || number > qint64(m_pings.size()))
        return nullptr;
    return &m_pings[size_t(number - 1)];
}

QByteArray GsfPingUpdater::updatedRecordOf(const Data::PingResult &ping) const
{
    return entryOf(ping) != nullptr ? updatedRecordOf(ping, recordOf(ping)) : QByteArray();
}

QByteArray GsfPingUpdater::updatedRecordOf(
    const Data::PingResult &ping, QByteArray record) const
{
    const PingEntry *found = entryOf(ping);
    if (found == nullptr)
        return {};
    const PingEntry &entry = *found;
    if (record.size() != entry.dataSize || record.size() < m_pingHeaderSize)
        return {};
    const int beams = qFromBigEndian<qint16>(record.constData() + beamCountOffset);
    if (beams < 0 || size_t(beams) < ping.beams.size())
        return {};

    char *flags = nullptr;
    char *depths = nullptr;
    int depthWidth = 0;
    for (qint64 at = m_pingHeaderSize; at + 4 <= record.size();) {
        const quint32 word = qFromBigEndian<quint32>(record.constData() + at);
        const int id = int(word >> 24);
        const qint64 size = word & 0x00FFFFFFu;
        if (id == 0 && size == 0)
            break; // padding
        if (size > record.size() - at - 4)
            return {};
        char *data = record.data() + at + 4;
        if (id == ArrayBeamFlags && size >= beams)
            flags = data;
        if (id == ArrayDepth && entry.depth.multiplier != 0.0) {
            depthWidth = GsfFile::fieldWidth(entry.depth.compression, size, beams);
            if (depthWidth > 0 && size >= qint64(depthWidth) * beams)
                depths = data;
        }
        at += 4 + size;
    }

    // Held apart from the record, whose bytes the stores below may be taken to alias.
    const double multiplier = entry.depth.multiplier;
    const double offset = entry.depth.offset;
    for (const Data::PingBeam &point : ping.beams) {
        if (point.beamNumber < 1 || point.beamNumber > beams)
            continue;
        const int i = point.beamNumber - 1;
        if (flags)
            flags[i] = char(updatedBeamFlags(quint8(flags[i]), point.flags));
        // The stored depth moves by the project's height edit alone: the point's own height
        // carries the import's scale and transformation, which are not the user's edits.
        const double edit = heightEditOf(point);
        if (depths && edit != 0.0) {
            char *field = depths + qint64(i) * depthWidth;
            const double depth = getUnsigned(field, depthWidth) / multiplier - offset - edit;
            // Same length only: a depth the stored factors cannot hold refuses the ping.
            if (!putUnsigned(field, depthWidth, (depth + offset) * multiplier))
                return {};
        }
    }
    return record;
}

int GsfPingUpdater::depthUnitsPerMetre(const Data::PingResult &ping) const
{
    const PingEntry *entry = entryOf(ping);
    if (entry == nullptr)
        return 0;
    // Depths are whole steps of the multiplier; one that is no whole number of steps a metre
    // is taken as stored as given.
    const double multiplier = std::fabs(entry->depth.multiplier);
    const double whole = std::round(multiplier);
    return whole >= 1.0 && whole <= 1e9 && whole == multiplier ? int(whole) : 0;
}

bool GsfPingUpdater::update(const Data::PingResult &ping)
{
    const QByteArray record = updatedRecordOf(ping);
    return !record.isEmpty() && writeRecord(ping, record);
}

bool GsfPingUpdater::writeRecord(const Data::PingResult &ping, const QByteArray &record)
{
    const PingEntry *found = entryOf(ping);
    if (found == nullptr || record.size() != found->dataSize)
        return false;
    const PingEntry &entry = *found;
    // A record that carries a checksum gets the one of its new bytes, written with them.
    const qint64 at = entry.dataOffset - (entry.hasChecksum ? 4 : 0);
#ifdef Q_OS_UNIX
    char checksum[4];
    if (entry.hasChecksum)
        qToBigEndian<quint32>(checksumOf(record), checksum);
    iovec parts[2] = { { checksum, sizeof checksum },
        { const_cast<char *>(record.constData()), size_t(record.size()) } };
    const int first = entry.hasChecksum ? 0 : 1;
    return writeAt(m_file.handle(), at, parts + first, 2 - first);
#else
    QByteArray bytes;
    if (entry.hasChecksum) {
        bytes.resize(4);
        qToBigEndian<quint32>(checksumOf(record), bytes.data());
    }
    bytes += record;
    const QMutexLocker lock(&m_seekLock);
    return m_file.seek(at) && m_file.write(bytes) == bytes.size();
#endif
}

quint32 GsfPingUpdater::checksumOf(const QByteArray &data)
{
    quint32 sum = 0;
    for (const char byte : data)
        sum += quint8(byte);
    return sum;
}

} // namespace Tvl::Decode::Gsf
