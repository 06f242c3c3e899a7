#include "decode/sp/WrittenHeights.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace Tvl::Sp {

namespace {

// The first layout: pings by position, no files, no checksums.
const QByteArray unplacedTag("TVLHWR01");
const QByteArray fileTag("TVLHWR02");

constexpr quint8 checkedBit = 1;
constexpr quint8 beforeBit = 2;

float pingShiftOf(const Data::PingResult &ping)
{
    return (ping.flags & Data::PingResult::FlagApplyCorrections) ? ping.verticalCorrection : 0.0f;
}

// The beam's height edit beyond its ping's shift.
float beamShiftOf(const Data::PingBeam &beam, float pingShift)
{
    return float(Decode::heightEditOf(beam) - double(pingShift));
}

quint64 checksumOf(const QByteArray &record)
{
    const QByteArray hash = QCryptographicHash::hash(record, QCryptographicHash::Sha1);
    Util::ByteReader in(hash);
    return in.u64();
}

} // namespace

QString WrittenHeights::pathFor(const QString &pointFilePath)
{
    return pointFilePath + QStringLiteral(".written");
}

QString WrittenHeights::fileKey(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool WrittenHeights::load(const QString &path)
{
    m_files.clear();
    m_unplaced.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    Util::ByteReader in(bytes);
    const QByteArray tag = in.bytes(fileTag.size());
    const bool placed = tag == fileTag;
    if (!placed && tag != unplacedTag)
        return false;
    const auto readPings = [&in, placed](Pings &pings) {
        const quint32 count = in.u32();
        for (quint32 i = 0; i < count && in.ok(); ++i) {
            const qint64 position = in.i64();
            Written written;
            if (placed) {
                const quint8 flags = in.u8();
                written.checked = flags & checkedBit;
                written.hasBefore = flags & beforeBit;
                written.before = in.u64();
                written.after = in.u64();
            }
            written.shift = in.f32();
            const quint32 beams = in.u32();
            if (!in.canRead(qint64(beams) * 4))
                return false;
            written.beams.resize(beams);
            for (float &beam : written.beams)
                beam = in.f32();
            pings[position] = std::move(written);
        }
        return in.ok();
    };
    bool ok = true;
    if (placed) {
        const quint32 files = in.u32();
        for (quint32 f = 0; f < files && ok && in.ok(); ++f) {
            const quint32 size = in.u32();
            const QString key = in.canRead(size) ? QString::fromUtf8(in.bytes(size)) : QString();
            ok = !key.isEmpty() && readPings(m_files[key]);
        }
    }
    ok = ok && readPings(m_unplaced);
    if (!ok || !in.ok() || in.remaining() != 0) {
        m_files.clear();
        m_unplaced.clear();
        return false;
    }
    return true;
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
    QByteArray bytes;
    Util::ByteWriter out(bytes);
    const auto writePings = [&out](const Pings &pings) {
        out.u32(quint32(pings.size()));
        for (const auto &[position, written] : pings) {
            out.i64(position);
            out.u8(quint8((written.checked ? checkedBit : 0) | (written.hasBefore ? beforeBit : 0)));
            out.u64(written.before);
            out.u64(written.after);
            out.f32(written.shift);
            out.u32(quint32(written.beams.size()));
            for (const float beam : written.beams)
                out.f32(beam);
        }
    };
    out.write(fileTag);
    out.u32(quint32(m_files.size()));
    for (const auto &[key, pings] : m_files) {
        const QByteArray name = key.toUtf8();
        out.u32(quint32(name.size()));
        out.write(name);
        writePings(pings);
    }
    writePings(m_unplaced);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error != nullptr)
        *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

const WrittenHeights::Pings *WrittenHeights::pingsOf(const QString &key) const
{
    const auto found = m_files.find(key);
    if (found != m_files.end())
        return &found->second;
    return m_unplaced.empty() ? nullptr : &m_unplaced;
}

const WrittenHeights::Written *WrittenHeights::writtenOf(
    const QString &file, const Data::PingResult &ping) const
{
    const Pings *pings = pingsOf(fileKey(file));
    if (pings == nullptr)
        return nullptr;
    const auto found = pings->find(ping.recordPosition);
    return found != pings->end() ? &found->second : nullptr;
}

WrittenHeights::Found WrittenHeights::find(
    const QString &file, const Data::PingResult &ping, const QByteArray &record) const
{
    const Written *written = writtenOf(file, ping);
    if (written == nullptr)
        return Found::AsBefore;
    if (record.isEmpty() || !written->checked)
        return Found::AsWritten;
    const quint64 checksum = checksumOf(record);
    if (checksum == written->after)
        return Found::AsWritten;
    if (written->hasBefore && checksum == written->before)
        return Found::AsBefore;
    return Found::Changed;
}

void WrittenHeights::sinceWritten(
    const QString &file, const Data::PingResult &ping, Found found, Data::PingResult &out) const
{
    out = ping;
    const Written *written = found == Found::AsWritten ? writtenOf(file, ping) : nullptr;
    const float pingShift = pingShiftOf(ping);
    const float shift = pingShift - (written != nullptr ? written->shift : 0.0f);
    out.verticalCorrection = shift;
    if (shift != 0.0f)
        out.flags |= Data::PingResult::FlagApplyCorrections;
    else
        out.flags &= quint16(~Data::PingResult::FlagApplyCorrections);
    for (size_t b = 0; b < ping.beams.size(); ++b) {
        const bool known = written != nullptr && b < written->beams.size();
        const float beamShift
            = beamShiftOf(ping.beams[b], pingShift) - (known ? written->beams[b] : 0.0f);
        Data::PingBeam &beam = out.beams[b];
        beam.verticalCorrection = beamShift;
        if (beamShift != 0.0f)
            beam.flags |= Data::PingResult::BeamFlagApplyCorrection;
        else
            beam.flags &= quint8(~Data::PingResult::BeamFlagApplyCorrection);
    }
    out.updateBeamsFromHeader();
}

void WrittenHeights::noteWritten(const QString &file, const Data::PingResult &ping,
    const QByteArray &before, const QByteArray &after)
{
    const QString key = fileKey(file);
    const Found found = find(file, ping, before);
    const Written *old = writtenOf(file, ping);
    Written written;
    if (found == Found::AsWritten && old != nullptr) {
        written.hasBefore = old->hasBefore;
        written.before = old->before;
    } else if (!before.isEmpty()) {
        written.hasBefore = true;
        written.before = checksumOf(before);
    }
    written.checked = !after.isEmpty();
    written.after = written.checked ? checksumOf(after) : 0;
    written.shift = pingShiftOf(ping);
    bool anyBeam = false;
    written.beams.reserve(ping.beams.size());
    for (const Data::PingBeam &beam : ping.beams) {
        written.beams.push_back(beamShiftOf(beam, written.shift));
        anyBeam = anyBeam || written.beams.back() != 0.0f;
    }
    if (!anyBeam)
        written.beams.clear();

    // What the first layout kept was written into the file exported in place next.
    if (m_files.count(key) == 0 && !m_unplaced.empty()) {
        m_files[key] = std::move(m_unplaced);
        m_unplaced.clear();
    }
    Pings &pings = m_files[key];
    if (written.shift != 0.0f || anyBeam)
        pings[ping.recordPosition] = std::move(written);
    else
        pings.erase(ping.recordPosition);
    if (pings.empty())
        m_files.erase(key);
}

} // namespace Tvl::Sp
