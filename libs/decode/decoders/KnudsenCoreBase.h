#pragma once

#include "decode/decoders/IDecoderKnudsenCore.h"

namespace Tvl::Decode {

// The reading both editions share; an edition gives its offsets, sizes and numbers.
// Fields, channels and samples that would lie past the packet are not read: such a field
// makes its record not valid and such a channel is left out.
class KnudsenCoreBase : public IDecoderKnudsenCore
{
public:
    struct Layout
    {
        qint32 version = 4;
        // Where the direction and the record type sit and how wide they are.
        qint64 typeOffset = 19;
        qint32 fieldWidth = 4;
        qint64 channelBase = 176;
        qint64 channelStride = 3316;
        qint64 channelRoom = 1603;
        qint64 channelDraft = 80;
        qint64 channelStart = 88;
        qint64 channelCorrection = 96;
        qint64 channelDepth = 100;
        qint64 channelIntensity = 104;
        qint64 channelSamples = 110;
        qint64 moduleTextBase = 222;
        quint32 moduleMapMinimum = 314;
        qint32 echogramRecordType = 10722;
        qint32 eventRecordType = 10723;
    };

    ~KnudsenCoreBase() override;

    qint32 replyType(const char *bytes, qint64 count) const override;
    QByteArray moduleInfoRequest() const override;
    QByteArray moduleMapRequest() const override;
    qint32 packetRecordType(const DecoderPacket &packet) const override;
    qint32 rawRecordType(qint32 recordType) const override;
    void logModuleInfo(const DecoderPacket &packet) const override;
    std::map<quint32, qint32> moduleMap(const DecoderPacket &packet) const override;
    bool addEchogramItems(DecodeResult &result, const DecoderPacket &packet) const override;
    KnudsenPosition positionOf(const DecoderPacket &packet) const override;
    KnudsenMotion motionOf(const DecoderPacket &packet) const override;
    KnudsenDraft draftOf(const DecoderPacket &packet) const override;
    KnudsenEventMark eventMarkOf(const DecoderPacket &packet) const override;

    const Layout &layout() const { return m_layout; }

protected:
    explicit KnudsenCoreBase(const Layout &layout);

    // The edition's size rule for the echogram's trace, sounding and position items, and
    // for its motion and draft.
    virtual bool echogramLargeEnough(const DecoderPacket &packet) const = 0;
    virtual bool motionLargeEnough(const DecoderPacket &packet) const = 0;
    // Samples per second of a channel record.
    virtual double sampleRate(const char *channel, quint32 samples, double soundVelocity) const = 0;
    virtual float sample(const char *at) const = 0;
    virtual double heightOf(const DecoderPacket &packet) const = 0;
    virtual qint32 positionModeOf(const DecoderPacket &packet) const = 0;

    static quint32 dataLength(const DecoderPacket &packet);
    // An echogram that holds all its total length announces; a cut one gives nothing.
    bool isWholeEchogram(const DecoderPacket &packet) const;
    static bool hasHeaderStart(const DecoderPacket &packet);
    double pingTime(const DecoderPacket &packet) const;

private:
    QByteArray request(quint32 type) const;

    Layout m_layout;
};

} // namespace Tvl::Decode
