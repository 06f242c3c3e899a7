#include "decode/files/ICodec.h"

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

bool ICodec::writeFileHeader(QByteArray &)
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

void ICodec::setPlannedLine(const PlannedLine &) { }

bool ICodec::encodeLineRecord(QByteArray &, double, const PlannedLine &)
{
    return false;
}

int ICodec::decodePing(Data::PingResult &, const char *, qint64)
{
    return 0;
}

bool ICodec::markPingContent(Data::PingResult &)
{
    return false;
}

int ICodec::decodePoint(Data::PingBeam &, QString &, qint64, const char *, qint64)
{
    return 0;
}

} // namespace Tvl::Decode
