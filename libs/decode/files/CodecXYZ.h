#pragma once

#include "decode/files/ICodec.h"

namespace Tvl::Decode {

// Codec of XYZ text point files: one "x,y,z" line (or space-separated) per point.
class CodecXYZ : public ICodec
{
public:
    CodecXYZ() = default;
    ~CodecXYZ() override;

    int fileType() const override;
    int contentKind(const QString &path) const override;
    bool formatOptionFlag() const override;
    bool hasSystemHeads() const override;
    void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) override;
    int decodePing(Data::PingResult &ping, const char *data, qint64 size) override;
    // The next line that is a point; lines before it that are not are consumed with it.
    int decodePoint(Data::PingBeam &beam, QString &systemName, qint64 fileOffset, const char *data,
        qint64 size) override;

    // One line by the read rules: at least three fields, the first three numbers.
    static bool parseXyzLine(const QString &line, Data::PingBeam &beam);
};

} // namespace Tvl::Decode
