#pragma once

#include "decode/files/ICodec.h"

namespace Tvl::Decode {

// FAU point files: 24-byte point records, big- or little-endian, the order settled per file
// from an optional 768-byte header or from the plausibility of the first records.
class CodecFau : public ICodec
{
public:
    static constexpr int recordSize = 24;
    static constexpr int fileHeaderSize = 768;
    static constexpr int patchMode = PatchRecords;

    CodecFau() = default;
    ~CodecFau() override;

    int fileType() const override;
    int contentKind(const QString &path) const override;
    bool formatOptionFlag() const override;
    bool hasSystemHeads() const override;
    // 768 without the header flag, 0 with it.
    int headerSize(bool withHeader) const override;
    void decodeHeader(FileHeaderInfo &info, const char *data, qint64 size) override;
    // Mode 7 patches depths and rejected bits of the records already in the bytes.
    void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) override;
    int decodePing(Data::PingResult &ping, const char *data, qint64 size) override;
    bool markPingContent(Data::PingResult &ping) override;
    int decodePoint(Data::PingBeam &beam, QString &systemName, qint64 fileOffset, const char *data,
        qint64 size) override;

    bool isBigEndian() const { return m_bigEndian; }

private:
    void decodeRecord(Data::PingBeam &beam, int beamNumber, const char *record) const;
    bool isPlausible(const char *record) const;

    bool m_bigEndian = true;
};

} // namespace Tvl::Decode
