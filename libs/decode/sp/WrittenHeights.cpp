#include "decode/sp/WrittenHeights.h"

#include "data/results/PingResult.h"
#include "decode/files/IPointExporter.h"
#include "util/ByteReader.h"
#include "util/ByteWriter.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace Tvl::Sp {

namespace {

const QByteArray fileTag("TVLHWR01");

float pingShiftOf(const Data::PingResult &ping)
{
    return (ping.flags & Data::PingResult::FlagApplyCorrections) ? ping.verticalCorrection : 0.0f;
}

// The beam's height edit beyond its ping's shift.
float beamShiftOf(const Data::PingBeam &beam, float pingShift)
{
    return float(Decode::heightEditOf(beam) - double(pingShift));
}

} // namespace

QString WrittenHeights::pathFor(const QString &pointFilePath)
{
    return pointFilePath + QStringLiteral(".written");
}

bool WrittenHeights::load(const QString &path)
{
    m_pings.clear();
    QFile file(path);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    Util::ByteReader in(bytes);
    if (in.bytes(fileTag.size()) != fileTag)
        return false;
    const quint32 count = in.u32();
    for (quint32 i = 0; i < count && in.ok(); ++i) {
        const qint64 position = in.i64();
        Written written;
        written.shift = in.f32();
        const quint32 beams = in.u32();
        if (!in.canRead(qint64(beams) * 4))
            return false;
        written.beams.resize(beams);
        for (float &beam : written.beams)
            beam = in.f32();
        m_pings[position] = std::move(written);
    }
    if (!in.ok() || in.remaining() != 0) {
        m_pings.clear();
        return false;
    }
    return true;
}

bool WrittenHeights::save(const QString &path, QString *error) const
{
    if (m_pings.empty()) {
        if (!QFile::exists(path) || QFile::remove(path))
            return true;
        if (error != nullptr)
            *error = QStringLiteral("%1 could not be removed").arg(path);
        return false;
    }
    QByteArray bytes;
    Util::ByteWriter out(bytes);
    out.write(fileTag);
    out.u32(quint32(m_pings.size()));
    for (const auto &[position, written] : m_pings) {
        out.i64(position);
        out.f32(written.shift);
        out.u32(quint32(written.beams.size()));
        for (const float beam : written.beams)
            out.f32(beam);
    }
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error != nullptr)
        *error = path + QStringLiteral(": ") + file.errorString();
    return false;
}

void WrittenHeights::sinceWritten(const Data::PingResult &ping, Data::PingResult &out) const
{
    out = ping;
    const auto found = m_pings.find(ping.recordPosition);
    const Written *written = found != m_pings.end() ? &found->second : nullptr;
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

void WrittenHeights::noteWritten(const Data::PingResult &ping)
{
    Written written;
    written.shift = pingShiftOf(ping);
    written.beams.reserve(ping.beams.size());
    for (const Data::PingBeam &beam : ping.beams)
        written.beams.push_back(beamShiftOf(beam, written.shift));
    const bool any = written.shift != 0.0f
        || std::any_of(written.beams.begin(), written.beams.end(),
            [](float shift) { return shift != 0.0f; });
    if (any)
        m_pings[ping.recordPosition] = std::move(written);
    else
        m_pings.erase(ping.recordPosition);
}

} // namespace Tvl::Sp
