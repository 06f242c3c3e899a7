#include "decode/files/ICodec.h"

#include "data/results/PingResult.h"

#include <QString>

#include <algorithm>
#include <climits>

namespace Tvl::Decode {

ICodec::~ICodec() = default;

void ICodec::setOptions(ICodecOptions *) { }

bool ICodec::setGeoTransform(const Math::IGeoTransform_Ptr &)
{
    return false;
}

bool ICodec::needsGeoTransform() const
{
    return false;
}

int ICodec::headerSize(bool) const
{
    return 0;
}

void ICodec::decodeHeader(FileHeaderInfo &info, const char *, qint64)
{
    info = FileHeaderInfo();
}

void ICodec::decodeLineRecord(LineRecordInfo &info, const char *, qint64)
{
    info = LineRecordInfo();
}

bool ICodec::writeFileHeader(QByteArray &, const QString &, qint64, const Math::Rect2D &, double)
{
    return false;
}

bool ICodec::textFormatQuery() const
{
    return false;
}

bool ICodec::decodesRecordByRecord() const
{
    return false;
}

bool ICodec::recordRunsPast(const char *, qint64) const
{
    return false;
}

void ICodec::setPlannedLine(const PlannedLine &) { }

bool ICodec::encodeLineRecord(QByteArray &, double, const PlannedLine &)
{
    return false;
}

int ICodec::decodePing(Data::PingResult &, const char *, qint64)
{
    return 0;
}

bool ICodec::patchPing(QByteArray &bytes, const Data::PingResult &ping, std::vector<int> &)
{
    encodePing(bytes, ping, PatchRecords);
    return true;
}

bool ICodec::markPingContent(Data::PingResult &)
{
    return false;
}

int ICodec::decodePoint(Data::PingBeam &, QString &, qint64, const char *, qint64)
{
    return 0;
}

int ICodec::decodePointsAsPing(Data::PingResult &ping, const char *data, qint64 size)
{
    ping.clear();
    qint64 used = 0;
    QString name;
    while (used < size) {
        Data::PingBeam beam;
        const int n = decodePoint(beam, name, used, data + used, size - used);
        if (n <= 0)
            break;
        beam.beamNumber = qint32(ping.beams.size() + 1);
        ping.beams.push_back(beam);
        used += n;
    }
    markPingContent(ping);
    ping.updateBeamsFromHeader();
    return int(std::min<qint64>(used, INT_MAX));
}

} // namespace Tvl::Decode
