#pragma once

#include "decode/files/ICodec.h"

namespace Tvl::Decode {

// Codec of the suite's own ping and line records (result and raw files).
class CodecTvlResult : public ICodec
{
public:
    // encodePing writes into the ping's record already in the bytes only what an edit
    // changes (the correction flag and value of the ping, the flags and own correction of
    // each beam), every other byte as it was; bytes that hold no record of the ping's beams
    // come back empty.
    static constexpr int patchMode = PatchRecords;

    CodecTvlResult() = default;
    ~CodecTvlResult() override;

    int fileType() const override;
    int contentKind(const QString &path) const override;
    bool formatOptionFlag() const override;
    bool hasSystemHeads() const override;
    // Every record starts with its length.
    bool decodesRecordByRecord() const override;
    bool recordRunsPast(const char *data, qint64 size) const override;
    int headerSize(bool withHeader) const override;
    // An empty result-file header of this build: readers skip it by its size, and a file
    // without one would lose its first records.
    bool writeFileHeader(QByteArray &out, const QString &dataFile, qint64 pointCount,
        const Math::Rect2D &extent, double firstTime) override;
    void decodeHeader(FileHeaderInfo &info, const char *data, qint64 size) override;
    void decodeLineRecord(LineRecordInfo &info, const char *data, qint64 size) override;
    // The beams the mode's bits choose (AcceptedBeams, RejectedBeams), in a record of their
    // own; no bytes for a ping without any. patchMode patches the record in the bytes.
    void encodePing(QByteArray &bytes, const Data::PingResult &ping, int mode) override;
    bool encodeLineRecord(QByteArray &bytes, double time, const PlannedLine &line) override;
    // 0 for fewer than 94 bytes. A record whose length is not one its header allows (beyond
    // its beams and announced blocks, short of its beams, past a fixed maximum, of no known
    // type) clears the ping and asks to skip to the next record that checks out in full,
    // which the call after it then must. A record of another type, or one longer than the
    // bytes given, clears the ping and returns the length to step over.
    int decodePing(Data::PingResult &ping, const char *data, qint64 size) override;

private:
    bool m_afterDamage = false;
};

// How reading steps from the record at data (at least a ping header's bytes): its length when
// its length is one its header allows, else minus the bytes to the next record that checks out
// in full. Right after damage (afterDamage) the record itself must check out in full.
qint64 tvlResultRecordStep(const char *data, qint64 size, bool afterDamage);

} // namespace Tvl::Decode
