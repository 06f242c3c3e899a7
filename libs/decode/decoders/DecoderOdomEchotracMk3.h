#pragma once

#include "decode/decoders/IDecoder.h"

#include <QByteArray>
#include <QString>

namespace Tvl::Decode {

using SurveyConfig::Devices::DecodeResult;
using SurveyConfig::Devices::DecoderPacket;
using SurveyConfig::Devices::DeviceDecodeSetup;
using SurveyConfig::Devices::IDecoder;
using SurveyConfig::Devices::sDriverSettings;

// Echotrac MK III binary output: acoustic packets per channel become a sounding and its
// trace, dated by the last ZDA of a navigation packet against the sounder's clock.
// Samples announced past the packet refuse it.
class DecoderOdomEchotracMk3 : public IDecoder
{
public:
    static constexpr qint32 decoderKind = 101;
    static constexpr qint32 acousticRecordType = 10001;
    static constexpr qint32 navigationRecordType = 10004;
    static constexpr qint32 parameterRecordType = 10013;
    static constexpr qint32 ceeAcousticRecordType = 10014;
    static constexpr double usSurveyFoot = 0.3048006096;

    // Mode not 0: acoustic packets that cannot be dated are dropped.
    explicit DecoderOdomEchotracMk3(qint32 mode = 0);
    ~DecoderOdomEchotracMk3() override;

    qint32 kind() const override;
    void configure(const sDriverSettings &settings, const DeviceDecodeSetup &setup) override;
    DecodeResult decode(const DecoderPacket &packet) override;

    double soundVelocity() const { return m_soundVelocity; }
    qint32 channel() const { return m_channel; }
    qint32 unitCode() const { return m_unitCode; }
    qint32 mode() const { return m_mode; }

    // The packets the driver sends and the helpers it shares with the decoder.
    static QByteArray annotationPacket(const QString &text);
    static QByteArray parameterPacket(quint16 number, quint32 value);
    static bool isAnnotationPacket(const char *bytes, qint64 size);
    // Metres per depth count: 0.01 for metres, a tenth of a survey foot for feet.
    static double unitScale(qint32 unitCode);
    // The time of a sounder clock reading, from the last ZDA; 0 before one.
    double clockToTime(quint32 clock) const;

private:
    void decodeAcoustic(const DecoderPacket &packet, DecodeResult &result);
    void decodeNavigation(const DecoderPacket &packet, DecodeResult &result);

    qint32 m_channel = 0;
    double m_soundVelocity = 1500.0;
    QByteArray m_acousticHeader;
    double m_zdaTime = 0.0;
    quint32 m_zdaClock = 0;
    qint32 m_mode = 0;
    qint32 m_unitCode = 100;
    bool m_noSampleRate = false;
};

} // namespace Tvl::Decode
