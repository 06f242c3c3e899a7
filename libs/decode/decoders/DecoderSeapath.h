#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Seapath binary formats 23 and 26 (big-endian): attitude and position per record, format
// 26 with delayed heave. A position the device repeats unchanged is published once.
class DecoderSeapath : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 114;

    // One record of either format, over a copy of its bytes.
    class SeapathMessage_Base
    {
    public:
        virtual ~SeapathMessage_Base();

        virtual bool headerOk() const = 0;
        virtual qint32 messageId() const = 0;
        virtual bool hasDelayedHeave() const = 0;
        // Time (seconds since 1970) and value (metres) of the delayed heave; 0 and 0 when
        // the format has none.
        virtual void delayedHeave(double &time, double &heave) const = 0;

        double time() const;
        double latitude() const;
        double longitude() const;
        double height() const;
        double heave() const;
        double roll() const;
        double pitch() const;
        double heading() const;
        quint8 status() const;

    protected:
        SeapathMessage_Base(const char *record, qint32 length, qint32 statusOffset);
        bool headerIs(quint8 second) const;
        double timeAt(qint32 offset) const;
        qint64 integerAt(qint32 offset, qint32 bytes, bool isSigned) const;

    private:
        QByteArray m_record;
        qint32 m_statusOffset;
    };

    class SeapathMessage_23 : public SeapathMessage_Base
    {
    public:
        static constexpr qint32 recordLength = 44;
        explicit SeapathMessage_23(const char *record);
        bool headerOk() const override;
        qint32 messageId() const override;
        bool hasDelayedHeave() const override;
        void delayedHeave(double &time, double &heave) const override;
    };

    class SeapathMessage_26 : public SeapathMessage_Base
    {
    public:
        static constexpr qint32 recordLength = 52;
        explicit SeapathMessage_26(const char *record);
        bool headerOk() const override;
        qint32 messageId() const override;
        bool hasDelayedHeave() const override;
        void delayedHeave(double &time, double &heave) const override;
    };

    DecoderSeapath();
    ~DecoderSeapath() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

private:
    template <typename Message>
    void decodeRecords(DecodeResult &result, const DecoderPacket &packet);
    void decodeRecord(
        DecodeResult &result, const SeapathMessage_Base &message, const DecoderPacket &packet);

    double m_lastLatitude = 0.0;
    double m_lastLongitude = 0.0;
    double m_lastHeight = 0.0;
    qint32 m_lastPositionMode = 0;
};

} // namespace Tvl::Decode
