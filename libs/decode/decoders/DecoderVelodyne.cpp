#include "decode/decoders/DecoderVelodyne.h"

#include "data/ObservationTypes.h"
#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "decode/decoders/ItemValues.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <array>
#include <memory>

namespace Tvl::Decode {

namespace {

constexpr qint32 dataBytes = 1206;
constexpr qint32 ethernetHeaderBytes = 42;
constexpr qint32 positionBytes = 512;
constexpr qint32 blockCount = 12;
constexpr qint32 blockBytes = 100;
constexpr qint32 recordsPerBlock = 32;
constexpr qint32 nmeaBytes = 128;
constexpr double firingCycle = 55.296e-6;
constexpr double channelInterval = 2.304e-6;

struct Product
{
    quint8 code;
    qint32 lasers;
    double distanceUnit;
    qint32 firedTogether;
    const float *elevations;
    const float *azimuthOffsets;
};

constexpr float hdl32Elevations[32]
    = { -30.67F, -9.33F, -29.33F, -8.00F, -28.00F, -6.67F, -26.67F, -5.33F, -25.33F, -4.00F,
          -24.00F, -2.67F, -22.67F, -1.33F, -21.33F, 0.00F, -20.00F, 1.33F, -18.67F, 2.67F, -17.33F,
          4.00F, -16.00F, 5.33F, -14.67F, 6.67F, -13.33F, 8.00F, -12.00F, 9.33F, -10.67F, 10.67F };
constexpr float vlp16Elevations[16]
    = { -15, 1, -13, 3, -11, 5, -9, 7, -7, 9, -5, 11, -3, 13, -1, 15 };
constexpr float puckHiResElevations[16] = { -10.00F, 0.67F, -8.67F, 2.00F, -7.33F, 3.33F, -6.00F,
    4.67F, -4.67F, 6.00F, -3.33F, 7.33F, -2.00F, 8.67F, -0.67F, 10.00F };
constexpr float vlp32cElevations[32]
    = { -25.0F, -1.0F, -1.667F, -15.639F, -11.31F, 0.0F, -0.667F, -8.843F, -7.254F, 0.333F, -0.333F,
          -6.148F, -5.333F, 1.333F, 0.667F, -4.0F, -4.667F, 1.667F, 1.0F, -3.667F, -3.333F, 3.333F,
          2.333F, -2.667F, -3.0F, 7.0F, 4.667F, -2.333F, -2.0F, 15.0F, 10.333F, -1.333F };
constexpr float vlp32cAzimuthOffsets[32] = { 1.4F, -4.2F, 1.4F, -1.4F, 1.4F, -1.4F, 4.2F, -1.4F,
    1.4F, -4.2F, 1.4F, -1.4F, 4.2F, -1.4F, 4.2F, -1.4F, 1.4F, -4.2F, 1.4F, -4.2F, 4.2F, -1.4F, 1.4F,
    -1.4F, 1.4F, -1.4F, 1.4F, -4.2F, 4.2F, -1.4F, 1.4F, -1.4F };

constexpr Product products[] = {
    { 0x21, 32, 0.002, 1, hdl32Elevations, nullptr },
    { 0x22, 16, 0.002, 1, vlp16Elevations, nullptr },
    { 0x24, 16, 0.002, 1, puckHiResElevations, nullptr },
    { 0x28, 32, 0.004, 2, vlp32cElevations, vlp32cAzimuthOffsets },
};

const Product *productFor(quint8 code)
{
    for (const Product &product : products)
        if (product.code == code)
            return &product;
    return nullptr;
}

} // namespace

DecoderVelodyne::DecoderVelodyne()
    : FragmentCombiningDecoder(lidarFragmentSize)
{ }

DecoderVelodyne::~DecoderVelodyne() = default;

qint32 DecoderVelodyne::kind() const
{
    return decoderKind;
}

void DecoderVelodyne::configure(const sDriverSettings &, const DeviceDecodeSetup &) { }

DecodeResult DecoderVelodyne::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    if (!packet.bytes)
        return result;
    if (packet.byteCount == dataBytes + ethernetHeaderBytes)
        decodeData(packet.bytes + ethernetHeaderBytes, packet, result);
    else if (packet.byteCount == dataBytes)
        decodeData(packet.bytes, packet, result);
    else if (packet.byteCount == positionBytes)
        decodePosition(packet, result);
    return result;
}

bool DecoderVelodyne::decodeData(
    const char *bytes, const DecoderPacket &packet, DecodeResult &result)
{
    const Product *product = productFor(quint8(bytes[dataBytes - 1]));
    if (!product)
        return false;
    Util::ByteReader reader(bytes, dataBytes);
    reader.seek(1200);
    const double packetSeconds = reader.u32() * 1e-6;
    reader.seek(2);
    const qint32 azimuth0 = reader.u16();
    reader.seek(blockBytes + 2);
    const qint32 azimuth1 = reader.u16();
    const qint32 step = azimuth1 - azimuth0 + (azimuth1 < azimuth0 ? 36000 : 0);

    const qint32 lasers = product->lasers;
    const qint32 firingsPerBlock = recordsPerBlock / lasers;
    for (qint32 block = 0; block < blockCount; ++block) {
        reader.seek(qint64(block) * blockBytes + 2);
        const qint32 blockAzimuth = reader.u16();
        for (qint32 record = 0; record < recordsPerBlock; ++record) {
            const bool secondFiring = record >= lasers;
            double azimuth = blockAzimuth + (secondFiring ? step * 0.5 : 0.0);
            if (azimuth >= 36000.0)
                azimuth -= 36000.0;
            const qint32 channel = record % lasers;
            const quint16 raw = reader.u16();
            const quint8 reflectivity = reader.u8();
            const qint32 sequence = block * firingsPerBlock + (secondFiring ? 1 : 0);

            LidarPoint point;
            point.azimuth = float(azimuth / 100.0
                + (product->azimuthOffsets ? product->azimuthOffsets[channel] : 0.0F));
            point.elevation = product->elevations[channel];
            point.distance = float(raw * product->distanceUnit);
            point.reflectivity = reflectivity;
            point.laser = quint16(channel);
            point.time = packetSeconds + sequence * firingCycle
                + (channel / product->firedTogether) * channelInterval;
            m_revolution.addFiring(point, azimuth);
        }
    }

    for (std::vector<LidarPoint> &scan : m_revolution.takeClosed()) {
        sortByAzimuth(scan);
        LidarScanOptions options;
        options.pingNumber = m_scanNumber + 1;
        options.timeSynchronised = m_ppsLocked;
        if (auto item = lidarScanItem(scan, packet, options)) {
            m_scanNumber = options.pingNumber;
            result.items.push_back(item);
        }
    }
    result.messageId = laserMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 3;
    return true;
}

bool DecoderVelodyne::decodePosition(const DecoderPacket &packet, DecodeResult &result)
{
    Util::ByteReader reader(packet.bytes, packet.byteCount);
    reader.seek(206);
    const QByteArray nmea = reader.bytes(nmeaBytes);
    if (nmea == m_lastNmea)
        return false;
    m_lastNmea = nmea;
    reader.seek(187);
    const quint8 topTemperature = reader.u8();
    const quint8 bottomTemperature = reader.u8();
    reader.seek(198);
    double time = reader.u32() * 1e-6;
    reader.seek(202);
    const quint8 ppsStatus = reader.u8();
    m_ppsLocked = ppsStatus == 2;
    Util::alignToReferenceHour(time, packet.timeTag);

    auto aux = std::make_shared<Data::RawDataAux>();
    aux->getSource() = { packet.deviceId, 0 };
    aux->setTimeTag(packet.timeTag);
    aux->setDecodedTime(time);
    auto &values = aux->values();
    values.push_back(observationValue(SurveyConfig::ObsGeneric1, 0, topTemperature));
    values.push_back(observationValue(SurveyConfig::ObsGeneric2, 0, bottomTemperature));
    values.push_back(observationValue(SurveyConfig::ObsGeneric3, 0, ppsStatus));
    result.items.push_back(aux);
    result.messageId = gpsMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 1;
    return true;
}

} // namespace Tvl::Decode
