/*
 * Reads named packets from a WASSP file and turns raw sensor and bathymetry packets into data
 * items. open() first runs readNext() over the start of the file to collect the sensor
 * configuration, a sensor update and a PPS status, sets the decoder's time reference from the
 * latter two, and rewinds. The caller then gets the packets from the beginning with that reference
 * in place. readConfiguration() builds the survey configuration from the kept XML text and does
 * not go back to the file.
 */
#include "decode/wassp/RawReaderWASSP.h"

#include "data/IRawData.h"
#include "data/raw/RawDataMbe.h"
#include "decode/wassp/WASSPSensorConfigReader.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleUtils.h"
#include "util/ByteReader.h"
#include "util/TimeConversion.h"

#include <QDate>

#include <algorithm>

namespace Tvl::Decode {

namespace {

// Counts packets, not bytes; the scan in open() gives up after this many.
constexpr int scanLimit = 3000;
constexpr qint64 payloadStart = 32;
// Ends are counted from the start of the packet like payloadStart, so the kept sensor update has
// 104 - 32 = 72 bytes and the PPS status 88 - 32 = 56.
constexpr qint64 sensorUpdateEnd = 104;
constexpr qint64 ppsStatusEnd = 88;
constexpr qint32 rawSensorType = 10033;
constexpr qint32 rawBathyType = 10034;

// Any zero in year, month or day means the update carries no date yet, so the scan waits for a
// later one.
bool sensorUpdateUsable(const QByteArray &payload)
{
    Util::ByteReader reader(payload);
    const quint16 year = reader.u16();
    const quint8 month = reader.u8();
    const quint8 day = reader.u8();
    return reader.ok() && year != 0 && month != 0 && day != 0;
}

// One non-zero value among the five fields is enough; a payload with zeros in all of them says
// nothing about the PPS.
bool ppsStatusUsable(const QByteArray &payload)
{
    Util::ByteReader reader(payload);
    const quint64 first = reader.u64();
    const quint64 second = reader.u64();
    reader.seek(18);
    const quint16 count = reader.u16();
    reader.seek(24);
    const float a = reader.f32();
    const float b = reader.f32();
    return reader.ok() && (first != 0 || second != 0 || count != 0 || a != 0.0f || b != 0.0f);
}

// Seconds since 1970 of a usable sensor update; 0 (times of day only) without one.
double sensorUpdateSeconds(const QByteArray &payload)
{
    if (!sensorUpdateUsable(payload))
        return 0.0;
    Util::ByteReader reader(payload);
    const int year = reader.u16();
    const int month = reader.u8();
    const int day = reader.u8();
    const int hour = reader.u8();
    const int minute = reader.u8();
    // Holds the seconds too: 45250 is split below into 45 s and 250 ms.
    const int milliseconds = reader.u16();
    // Non-zero fields can still name no real day, such as 31 February.
    if (!QDate::isValid(year, month, day))
        return 0.0;
    return Util::secondsFromFields(
        year, month, day, hour, minute, milliseconds / 1000, milliseconds % 1000, Qt::UTC);
}

} // namespace

RawReaderWASSP::RawReaderWASSP()
    : m_decoder(1, 0.0)
{ }

RawReaderWASSP::~RawReaderWASSP() = default;

bool RawReaderWASSP::formatFlag(int) const
{
    return false;
}

int RawReaderWASSP::formatCapabilities() const
{
    return 3;
}

bool RawReaderWASSP::limitsConfigurationToSeenDevices() const
{
    return true;
}

// False means that the scan did not find all three packets; the file is open all the same and can
// be read, with whatever was found. Only a file that does not open leaves the reader closed.
bool RawReaderWASSP::open(const QString &path)
{
    close();
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    const bool found = scanHeader();
    const double reference = sensorUpdateSeconds(m_sensorUpdate);
    Util::ByteReader pps(m_ppsStatus);
    const bool ppsLocked = pps.seek(20) && pps.u32() > 4;
    // Must come after the scan, which fills both payloads, and before the caller reads, as items
    // decoded during the scan did not have this reference.
    m_decoder.setReference(ppsLocked ? 1 : 0, reference);
    rewind();
    return found;
}

// Works through the side effects of readNext(), which keeps the wanted payloads as it passes them;
// the items decoded on the way are dropped. At the end of a short file the remaining rounds find
// nothing and the result is false.
bool RawReaderWASSP::scanHeader()
{
    rewind();
    // Emptied first, because readNext() does not replace a configuration or usable payload it
    // already holds.
    m_configuration.clear();
    m_sensorUpdate.clear();
    m_ppsStatus.clear();
    RawReadResult result;
    for (int i = 0; i < scanLimit; ++i) {
        readNext(result);
        if (!m_configuration.isEmpty() && sensorUpdateUsable(m_sensorUpdate)
            && ppsStatusUsable(m_ppsStatus))
            return true;
    }
    return false;
}

bool RawReaderWASSP::isOpen() const
{
    return m_file.isOpen();
}

// The kept configuration and payloads stay until the next scan, so readConfiguration() still works
// on a closed reader.
void RawReaderWASSP::close()
{
    m_file.close();
}

void RawReaderWASSP::rewind()
{
    m_summary.clear();
    if (isOpen())
        m_file.rewind();
}

RawReadSummary RawReaderWASSP::readSummary() const
{
    return m_summary;
}

int RawReaderWASSP::progressPercent() const
{
    return m_file.progressPercent();
}

// Cuts the system element out of a packet that may hold several files. If the closing tag is
// missing nothing is kept, and a later packet gets its turn.
void RawReaderWASSP::keepConfiguration(const char *packet, quint32 length)
{
    const QByteArray text(packet + payloadStart, qint64(length) - payloadStart);
    const int file = text.indexOf("cfg_sensor.xml");
    if (file < 0) {
        m_configuration.clear();
        return;
    }
    const QByteArray open("<SystemCfg>");
    const QByteArray closing("</SystemCfg>");
    // Searched from the file's name on, so that an element standing before it is not taken.
    const int start = text.indexOf(open, file);
    const int end = start < 0 ? -1 : text.indexOf(closing, start);
    if (end < 0)
        return;
    // Both tags are included: a start at 100 and a closing tag at 500 give 412 characters, 12 of
    // them the tag.
    m_configuration = text.mid(start, end + closing.size() - start);
}

// Keeps the newest payload until one is usable, then holds on to that one. A packet that ends
// before the wanted range is ignored, so the copy never reaches past the packet.
void RawReaderWASSP::keepPayload(QByteArray &copy, const char *packet, quint32 length, qint64 end,
    bool (*usable)(const QByteArray &))
{
    if (usable(copy) || qint64(length) < end)
        return;
    copy = QByteArray(packet + payloadStart, end - payloadStart);
}

void RawReaderWASSP::readNext(RawReadResult &result)
{
    result = RawReadResult();
    const qint64 available = isOpen() ? m_file.remaining() : 0;
    if (available <= WASSPPacketDecoder::frameHeaderSize) {
        if (isOpen())
            m_file.endsWhole(m_readError);
        return;
    }
    const char *packet = m_file.current();
    const WASSPPacketDecoder::PacketHeader header
        = WASSPPacketDecoder::readPacketHeader(packet, available);
    result.offset = m_file.position();
    // A length past the end of the file is cut to what is there, so nothing is copied past it.
    result.length = std::min<qint64>(header.length, available);
    const bool complete = qint64(header.length) <= available;

    if (header.name == QLatin1String("RAW_SENS")) {
        // Gets the bytes available rather than the stated length, so a packet cut off by the end
        // of the file is tried too. The record type is set only when an item came out.
        if (auto item = m_decoder.decodeRawSensor(packet, available, 0)) {
            result.recordType = rawSensorType;
            result.items.push_back(item);
        }
    } else if (header.name == QLatin1String("BATHYRAW")) {
        if (auto item = m_decoder.decodeRawBathy(packet, available, 0)) {
            result.recordType = rawBathyType;
            result.items.push_back(item);
        }
    } else if (!complete) {
        // A packet cut off by the end of the file is only stepped over.
    } else if (header.name == QLatin1String("CFGFILES")) {
        if (m_configuration.isEmpty() && header.length > payloadStart)
            keepConfiguration(packet, header.length);
    } else if (header.name == QLatin1String("SENUPDAT")) {
        keepPayload(m_sensorUpdate, packet, header.length, sensorUpdateEnd, &sensorUpdateUsable);
    } else if (header.name == QLatin1String("PPSSTATS")) {
        keepPayload(m_ppsStatus, packet, header.length, ppsStatusEnd, &ppsStatusUsable);
    }
    // Checked after the content was read, so that bytes lost meanwhile cannot pass as data; the
    // result is emptied and the cursor stays.
    if (!m_file.intact(header.length, m_readError)) {
        result = RawReadResult();
        return;
    }
    m_summary.addRecord(header.name, result.items, header.name == QLatin1String("BATHYRAW"));
    m_file.step(header.length);
    // Also for packets that gave no item or have a name not handled above, so a caller must go by
    // the status and not by the items.
    result.status = RawReadResult::StatusRecord;
}

void RawReaderWASSP::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    using namespace SurveyConfig;
    WASSPSensorConfigReader reader(m_configuration, 0);
    configuration = reader.read();
    // Without a vehicle there is nothing to filter or to compute settings for.
    if (configuration->vehicles.isEmpty())
        return;
    Vehicle &vehicle = configuration->vehicles.first();
    // Filtered before the default computation settings are made, so that these are built from the
    // systems that remain. A null set keeps every system.
    if (slotIds)
        vehicle.getSystems().keepSystemsWithSlotIds(
            std::set<int32_t>(slotIds->begin(), slotIds->end()));
    if (const ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1))
        configuration->computationSettings.push_back(*settings);
}

} // namespace Tvl::Decode
