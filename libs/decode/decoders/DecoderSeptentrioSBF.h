#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Septentrio SBF blocks, one a packet. Value and covariance blocks come apart, so the
// latest of each is kept and a position or attitude goes out once both of one epoch are in.
class DecoderSeptentrioSBF : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 128;
    static constexpr qint32 pvtGeodeticMessage = 10570;
    static constexpr qint32 posCovGeodeticMessage = 10571;
    static constexpr qint32 attEulerMessage = 10572;
    static constexpr qint32 attCovEulerMessage = 10573;
    static constexpr qint32 receiverTimeMessage = 10574;
    static constexpr qint32 baseVectorMessage = 10575;

    DecoderSeptentrioSBF();
    ~DecoderSeptentrioSBF() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    // The stored bytes of one block from its byte 8, with the epoch they belong to.
    struct StoredBlock
    {
        QByteArray body;
        quint32 tow = 0;
        quint16 week = 0;

        bool hasTime() const;
        bool sameEpoch(const StoredBlock &other) const;
        double f64(int offset) const;
        float f32(int offset) const;
        qint8 i8(int offset) const;
        quint8 u8(int offset) const;
        quint16 u16(int offset) const;
        quint32 u32(int offset) const;
    };

    double utcTime(quint16 week, quint32 tow) const;
    bool positionReady() const;
    bool motionReady() const;
    bool covarianceValid() const;
    bool attitudeCovarianceAny() const;
    void emitPosition(DecodeResult &result, const DecoderPacket &packet) const;
    void emitMotion(DecodeResult &result, const DecoderPacket &packet) const;
    void emitTime(DecodeResult &result, const DecoderPacket &packet) const;
    void emitBaseVector(
        DecodeResult &result, const DecoderPacket &packet, const char *block, int length) const;

    StoredBlock m_pvt;
    StoredBlock m_posCov;
    StoredBlock m_attEuler;
    StoredBlock m_attCov;
    StoredBlock m_receiverTime;
    StoredBlock m_receiverStatus;
};

} // namespace Tvl::Decode
