#include "decode/decoders/DecoderOuster.h"

#include "data/raw/RawDataLaser.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

namespace Tvl::Decode {

namespace {

constexpr qint32 blockCount = 16;
constexpr qint32 blockHeaderBytes = 16;
constexpr qint32 blockStatusBytes = 4;
constexpr qint32 channelBytes = 12;
constexpr double encoderCountsPerRevolution = 90112.0;
// Larger raw ranges are the sensor's marks for no return.
constexpr quint32 maximumRange = 1048576;

double angleAt(const QVector<double> &angles, int channel)
{
    // A set-up with fewer beams than the packet leaves the others at 0 degrees.
    return channel < angles.size() ? angles[channel] : 0.0;
}

} // namespace

DecoderOuster::DecoderOuster()
    : FragmentCombiningDecoder(ousterFragmentSize)
{
    m_setup.setDefaults();
}

DecoderOuster::DecoderOuster(const QVariantMap &settings)
    : FragmentCombiningDecoder(ousterFragmentSize)
{
    if (!m_setup.fromSettings(settings))
        m_setup.setDefaults();
}

DecoderOuster::~DecoderOuster() = default;

qint32 DecoderOuster::kind() const
{
    return decoderKind;
}

void DecoderOuster::configure(const sDriverSettings &settings, const DeviceDecodeSetup &)
{
    if (!m_setup.fromSettings(settings.detailedSettings))
        m_setup.setDefaults();
}

double DecoderOuster::alignedSensorTime(double sensorTime, double referenceTime)
{
    Util::alignToReferenceHour(sensorTime, referenceTime);
    return sensorTime;
}

DecodeResult DecoderOuster::decode(const DecoderPacket &packet)
{
    DecodeResult result;
    result.decoderKind = decoderKind;
    result.timeTag = packet.timeTag;
    const qint64 size = packet.bytes ? packet.byteCount : 0;
    if (size <= 0)
        return result;
    result.messageId = laserMessage;
    result.status = DecodeResult::StatusDecoded;
    result.keepFlag = 3;
    const qint64 blockBytes = size / blockCount;
    // A block too small for its header and status holds nothing to read.
    const qint64 channels
        = blockBytes >= blockHeaderBytes + blockStatusBytes ? (blockBytes - 20) / channelBytes : -1;
    Util::ByteReader reader(packet.bytes, size);
    for (qint32 k = 0; k < blockCount && channels >= 0; ++k) {
        const qint64 start = k * blockBytes;
        reader.seek(start);
        const double time = reader.u64() * 1e-9;
        reader.u16(); // measurement id
        const quint16 frameId = reader.u16();
        const double encoder = reader.u32() * 360.0 / encoderCountsPerRevolution;
        reader.seek(start + blockBytes - blockStatusBytes);
        const bool valid = reader.u32() != 0;
        if (!m_frame.current().empty() && frameId != m_frameId)
            m_frame.close();
        for (qint64 c = 0; c < channels; ++c) {
            reader.seek(start + blockHeaderBytes + channelBytes * c);
            const quint32 raw = reader.u32();
            const quint8 intensity = reader.u8();
            LidarPoint point;
            point.azimuth = float(angleAt(m_setup.beamAzimuthAngles(), int(c)) + encoder);
            point.elevation = float(angleAt(m_setup.beamAltitudeAngles(), int(c)));
            point.distance = valid && raw <= maximumRange ? float(raw * 0.001) : 0.0F;
            point.reflectivity = intensity;
            point.laser = quint16(c);
            point.frame = frameId;
            point.time = time;
            m_frame.add(point);
        }
        m_frameId = frameId;
    }

    for (const std::vector<LidarPoint> &frame : m_frame.takeClosed()) {
        LidarScanOptions options;
        options.pingNumber = frame.front().frame;
        if (auto item = lidarScanItem(frame, packet, options))
            result.items.push_back(item);
    }
    return result;
}

} // namespace Tvl::Decode
