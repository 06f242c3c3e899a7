#include "decode/formats/CodecBBHSbe.h"

#include "decode/files/FileTypes.h"
#include "decode/formats/BuiltInFormats.h"

namespace Tvl::Decode {

namespace {

constexpr double RadToDeg = 57.29577951308232;

} // namespace

CodecBBHSbe::CodecBBHSbe(int mode)
    : m_mode(mode)
{
    Fmt::FormatDef format = Fmt::makeBbhFormat(mode);
    // Line headers are written by encodeLineRecord, not as header lines of the definition.
    format.headerLines.clear();
    setFormat(format);
}

CodecBBHSbe::~CodecBBHSbe() = default;

int CodecBBHSbe::fileType() const
{
    switch (m_mode) {
    case 0:
        return FileType::RwsRaaiBbh;
    case 2:
        return FileType::RwsRaai2;
    default:
        return FileType::RwsRaai;
    }
}

int CodecBBHSbe::modeForFileType(int fileType)
{
    switch (fileType) {
    case FileType::RwsRaai:
        return 1;
    case FileType::RwsRaaiBbh:
        return 0;
    case FileType::RwsRaai2:
        return 2;
    default:
        return -1;
    }
}

bool CodecBBHSbe::encodeLineRecord(QByteArray &bytes, double /*time*/, const PlannedLine &line)
{
    QString text = line.name;
    if (m_mode == 0)
        text += QLatin1Char(',') + QString::number(line.bearingRadians * RadToDeg, 'f', 2);
    text += QStringLiteral("\r\n");
    // toLatin1 would turn unmappable characters into "?" too, but says nothing of it.
    for (QChar &c : text) {
        if (c.unicode() > 0xFF)
            c = QLatin1Char('?');
    }
    bytes = text.toLatin1();
    return true;
}

} // namespace Tvl::Decode
