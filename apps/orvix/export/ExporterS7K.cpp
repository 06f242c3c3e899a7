/*
 * Writes two kinds of 7k record to one output: records built from decoded position, heading and
 * motion items, and recorded ones copied from the packet payload. The constructor takes the chosen
 * system ids, prepare adds the device selection and the motion system that decides the signs, and
 * writeRawPacket then handles one packet at a time. Within a packet the built records come first,
 * and isReplaced holds back the recorded types that a chosen system stands in for.
 */
#include "export/ExporterS7K.h"

#include "export/ExportPacket.h"

#include "acquisition/packetizers/PacketizerSeabat7K.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "geodesy/UtmZone.h"
#include "math/ScalarMath.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "util/ByteWriter.h"
#include "util/TimeConversion.h"

#include <QDate>
#include <QtEndian>

#include <cstring>

namespace GenericExport {

namespace {

constexpr int frameSize = 64;
constexpr int checksumSize = 4;
// Bytes ahead of the 7k record in a recorded payload; writeRecorded drops them.
constexpr int networkFrameSize = 36;
constexpr quint32 syncPattern = 0x0000FFFF;
constexpr int recordSyncOffset = 4;
constexpr int recordSizeOffset = 8;

// Works at an unaligned address and on a host of either byte order, but the caller must make sure
// that four bytes exist at the offset.
quint32 u32At(const char *bytes, int at)
{
    return qFromLittleEndian<quint32>(reinterpret_cast<const uchar *>(bytes + at));
}

} // namespace

ExporterS7K::ExporterS7K(const QVariantMap &advanced)
{
    m_s7k.fromMap(advanced);
}

ExporterS7K::~ExporterS7K() = default;

int ExporterS7K::formatId() const
{
    return ExportSettings::FormatS7K;
}

QString ExporterS7K::formatName() const
{
    return QStringLiteral("Teledyne Reson Seabat S7K");
}

QString ExporterS7K::fileExtension(const QString &) const
{
    return QStringLiteral("S7K");
}

bool ExporterS7K::wantsDecodedItems() const
{
    return m_s7k.anySystem();
}

void ExporterS7K::prepare(
    const Tvl::SurveyConfig::SurveyConfiguration &configuration, const ExportSettings &settings)
{
    m_settings = settings;
    // Starts from a default system so that signs from an earlier configuration don't stay in use
    // when the id names no motion system.
    m_mru = Tvl::SurveyConfig::SystemMotion();
    if (const auto *motion = dynamic_cast<const Tvl::SurveyConfig::SystemMotion *>(
            configuration.getSystem(m_s7k.MruSystemID)))
        m_mru = *motion;
}

int ExporterS7K::zoneOf(double longitude)
{
    // The meridian of -180 lies west of every zone but 1.
    if (longitude <= -180.0)
        return 1;
    return Tvl::GDALWrapper::utmZone(longitude);
}

QByteArray ExporterS7K::record(quint32 type, double time, const QByteArray &data)
{
    // The size field counts frame, data and checksum: a 12-byte attitude section gives 64 + 12 + 4
    // = 80. Bytes that no write reaches stay zero.
    QByteArray bytes(frameSize + data.size() + checksumSize, '\0');
    Tvl::Util::ByteWriter writer(bytes);
    qint32 year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    Tvl::Util::splitSeconds(time, year, month, day, hour, minute, second, millisecond);
    const int dayOfYear = QDate(year, month, day).dayOfYear();
    writer.u16(5);
    writer.u16(60);
    writer.u32(syncPattern);
    writer.u32(static_cast<quint32>(bytes.size()));
    writer.seek(20);
    writer.u16(static_cast<quint16>(year));
    writer.u16(static_cast<quint16>(dayOfYear));
    writer.f32(static_cast<float>(second + millisecond * 0.001));
    writer.u8(static_cast<quint8>(hour));
    writer.u8(static_cast<quint8>(minute));
    writer.u16(1);
    writer.u32(type);
    writer.seek(frameSize);
    writer.write(data);
    return bytes;
}

QByteArray ExporterS7K::positionRecord(const Tvl::Data::RawDataPos &position)
{
    QByteArray data(36, '\0');
    Tvl::Util::ByteWriter writer(data);
    const bool geographic = position.isGeographic();
    // The first eight bytes stay zero. Y goes before X to match latitude before longitude, and
    // only the geographic pair is turned into radians.
    writer.seek(8);
    if (geographic) {
        writer.f64(position.getLatitude() * Tvl::Math::DegToRad);
        writer.f64(position.getLongitude() * Tvl::Math::DegToRad);
    } else {
        writer.f64(position.getY());
        writer.f64(position.getX());
    }
    writer.f64(position.getZ());
    writer.u8(geographic ? 0 : 1);
    writer.u8(static_cast<quint8>(geographic ? zoneOf(position.getLongitude()) : 0));
    writer.u8(0);
    writer.u8(static_cast<quint8>(position.getPositionMode()));
    return record(1003, position.getTime(), data);
}

QByteArray ExporterS7K::attitudeRecord(const Tvl::Data::RawDataMotion &motion) const
{
    // A value keeps its sign when the motion system reports a unit scale for it and is negated
    // otherwise: roll 2.0 without one becomes -2.0 degrees, about -0.0349 rad. Heave flips in the
    // same way but is not an angle, so it gets no conversion.
    const double roll = m_mru.hasRollUnitScale() ? motion.getRoll() : -motion.getRoll();
    const double pitch = m_mru.hasPitchUnitScale() ? motion.getPitch() : -motion.getPitch();
    const double heave = m_mru.hasHeaveUnitScale() ? motion.getHeave() : -motion.getHeave();
    QByteArray data(12, '\0');
    Tvl::Util::ByteWriter writer(data);
    writer.f32(static_cast<float>(roll * Tvl::Math::DegToRad));
    writer.f32(static_cast<float>(pitch * Tvl::Math::DegToRad));
    writer.f32(static_cast<float>(heave));
    return record(1012, motion.getTime(), data);
}

QByteArray ExporterS7K::headingRecord(const Tvl::Data::RawDataMotion &motion)
{
    QByteArray data(4, '\0');
    Tvl::Util::ByteWriter writer(data);
    writer.f32(static_cast<float>(motion.getHeading() * Tvl::Math::DegToRad));
    return record(1013, motion.getTime(), data);
}

// One motion system holds back both the attitude and the motion messages, as either would
// otherwise stand beside the built attitude records.
bool ExporterS7K::isReplaced(int messageType) const
{
    if (m_s7k.PosSysID != 0 && messageType == MessagePosition)
        return true;
    if (m_s7k.GyroSystemID != 0 && messageType == MessageHeading)
        return true;
    return m_s7k.MruSystemID != 0
        && (messageType == MessageAttitude || messageType == MessageMotion);
}

bool ExporterS7K::writeRecorded(QIODevice *output, const ExportPacket &packet) const
{
    const char *bytes = packet.payload;
    const int length = packet.payloadLength;
    // Needs more than 36 + 8 + 4 = 48 bytes, so the sync and size fields read below lie inside the
    // payload.
    if (bytes == nullptr || length <= networkFrameSize + recordSizeOffset + 4)
        return false;
    if (!Tvl::Decode::PacketizerSeabat7K::startsTransmission(bytes, length))
        return false;
    if (u32At(bytes, networkFrameSize + recordSyncOffset) != syncPattern)
        return false;
    const char *recordBytes = bytes + networkFrameSize;
    const int recordLength = length - networkFrameSize;
    // A payload of 1036 bytes leaves 1000 for the record; a size field of 1500 is then rewritten
    // to 1000, in a copy because the payload is const. A size that is equal or smaller goes out as
    // recorded.
    if (u32At(recordBytes, recordSizeOffset) > static_cast<quint32>(recordLength)) {
        // A record cut short in recording: its size must say what the file holds.
        QByteArray copy(recordBytes, recordLength);
        qToLittleEndian<quint32>(static_cast<quint32>(recordLength),
            reinterpret_cast<uchar *>(copy.data() + recordSizeOffset));
        return writeAll(output, copy);
    }
    return writeAll(output, recordBytes, recordLength);
}

bool ExporterS7K::writeRawPacket(QIODevice *output, const ExportPacket &packet)
{
    if (output == nullptr)
        return false;
    bool written = false;
    if (m_s7k.anySystem()) {
        for (std::size_t i = 0; i < packet.items.size(); ++i) {
            const qint32 system = packet.systemOf(i);
            // An id of 0 in the settings means not chosen, so a system of 0 would match the unset
            // ids below.
            if (system == 0)
                continue;
            const auto *motion = dynamic_cast<const Tvl::Data::RawDataMotion *>(packet.items[i].get());
            const auto *position = dynamic_cast<const Tvl::Data::RawDataPos *>(packet.items[i].get());
            // A motion item without the value would give a record of zeros.
            if (system == m_s7k.GyroSystemID && motion != nullptr && motion->hasHeading())
                written = writeAll(output, headingRecord(*motion)) || written;
            // Separate tests, not else branches: one sensor chosen as both gyro and motion system
            // gives a heading and an attitude record from the same item.
            if (system == m_s7k.MruSystemID && motion != nullptr
                && (motion->hasPitch() || motion->hasRoll() || motion->hasHeave()))
                written = writeAll(output, attitudeRecord(*motion)) || written;
            if (system == m_s7k.PosSysID && position != nullptr)
                written = writeAll(output, positionRecord(*position)) || written;
        }
    }
    if (packet.decoderKind == ResonDecoderKind
        && m_settings.SelectedDevices.count(packet.deviceId) != 0 && !isReplaced(packet.messageType))
        written = writeRecorded(output, packet);
    return written;
}

} // namespace GenericExport
