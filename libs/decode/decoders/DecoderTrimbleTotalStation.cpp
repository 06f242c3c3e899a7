#include "decode/decoders/DecoderTrimbleTotalStation.h"

#include "data/raw/RawDataPos.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 northingLabel = 37;
constexpr qint32 eastingLabel = 38;
constexpr qint32 heightLabel = 39;
// The unit of the coordinate reference system.
constexpr qint32 unitFromCrs = 50;
constexpr qint32 gridPositionMode = -1;

} // namespace

DecoderTrimbleTotalStation::DecoderTrimbleTotalStation() = default;

DecoderTrimbleTotalStation::~DecoderTrimbleTotalStation() = default;

qint32 DecoderTrimbleTotalStation::kind() const
{
    return decoderKind;
}

void DecoderTrimbleTotalStation::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

void DecoderTrimbleTotalStation::resetPoint()
{
    m_easting = notReceived;
    m_northing = notReceived;
    m_height = notReceived;
}

DecodeResult DecoderTrimbleTotalStation::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    result.status = DecodeResult::StatusNotDecoded;

    const QString text = packet.text();
    const QStringList parts = text.split(QLatin1Char('='));
    if (parts.size() == 1) {
        if (text.contains(QLatin1String("0\r\n"))) {
            resetPoint();
            m_pointTime = packet.timeTag;
            result.messageId = pointStartMessage;
            result.status = DecodeResult::StatusDecoded;
            result.keepFlag = 1;
        }
    } else if (parts.size() == 2) {
        QString valueText = parts.at(1);
        valueText.replace(QLatin1Char(','), QLatin1Char('.'));
        // An unreadable value is taken as 0; the line still counts for its label.
        const double value = valueText.trimmed().toDouble();
        bool labelOk = false;
        const qint32 label = parts.at(0).trimmed().toInt(&labelOk);
        double *target = nullptr;
        if (labelOk && label == northingLabel) {
            target = &m_northing;
            result.messageId = northingMessage;
        } else if (labelOk && label == eastingLabel) {
            target = &m_easting;
            result.messageId = eastingMessage;
        } else if (labelOk && label == heightLabel) {
            target = &m_height;
            result.messageId = heightMessage;
        }
        if (target) {
            *target = value;
            result.status = DecodeResult::StatusDecoded;
            result.keepFlag = 1;
        }
    }

    if (m_easting != notReceived && m_northing != notReceived && m_height != notReceived) {
        auto position = std::make_shared<Data::RawDataPos>();
        position->getSource() = { packet.deviceId, 0 };
        position->setTimeTag(m_pointTime);
        position->setDecodedTime(m_pointTime);
        position->setPosition(m_easting, m_northing, m_height, unitFromCrs);
        position->setPositionMode(gridPositionMode);
        result.items.push_back(position);
        resetPoint();
        m_pointTime = 0.0;
    }
    return result;
}

} // namespace Tvl::Decode
