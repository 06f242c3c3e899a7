#pragma once

#include "decode/files/ICodec.h"
#include "decode/mbes/CodecOptionsMbes.h"
#include "decode/mbes/MbesHeader.h"

namespace Tvl::Math {
struct Rect2D;
}

namespace Tvl::Decode {

// MBES point files: a 476-byte metadata header, then 28-byte point records.
class CodecMbes : public ICodec
{
public:
    static constexpr int recordSize = 28;

    CodecMbes() = default;
    ~CodecMbes() override;

    // Takes MBES options; others are ignored.
    void setOptions(ICodecOptions *options) override;
    int fileType() const override;
    int contentKind(const QString &path) const override;
    bool formatOptionFlag() const override;
    bool hasSystemHeads() const override;
    int headerSize(bool withHeader) const override;
    void decodeHeader(FileHeaderInfo &info, const char *data, qint64 size) override;
    // PatchRecords writes z where a correction applies, and the state where the rejected
    // status changed: an unchanged one keeps the stored state, which the flags read from it
    // do not tell apart.
    void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) override;
    int decodePing(Data::PingResult &ping, const char *data, qint64 size) override;
    bool markPingContent(Data::PingResult &ping) override;
    int decodePoint(Data::PingBeam &beam, QString &systemName, qint64 fileOffset, const char *data,
        qint64 size) override;

    // The header of a data file: its metadata, the options' statuses when they override,
    // the point count, the extent and the first time where the metadata give no date.
    bool writeFileHeader(QByteArray &buffer, const QString &dataFile, qint64 pointCount,
        const Math::Rect2D &extent, double firstTime) override;
    const WsvMbes::MbesHeader &header() const { return m_header; }
    const CodecOptionsMbes &options() const { return m_options; }

private:
    CodecOptionsMbes m_options;
    WsvMbes::MbesHeader m_header;
};

} // namespace Tvl::Decode
