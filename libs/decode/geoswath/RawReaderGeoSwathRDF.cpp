/*
 * Replays a mapped file one ping record per call, handing the bytes of each to the parser and
 * returning the items it makes. Opening copies the file header, and from that copy come the
 * parser's settings, the first read position, the ping header length and later the survey
 * configuration. The read position ties the calls together: a read starts there and moves it on by
 * the length the headers state, whatever the parser consumed. A read that finds no whole record
 * returns a default result and leaves its reason to the read error.
 */
#include "decode/geoswath/RawReaderGeoSwathRDF.h"

#include "decode/files/ChangedWhileRead.h"
#include "decode/geoswath/GeoSwathRDFConfigReader.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleUtils.h"

#include <QFileInfo>
#include <QtEndian>

#include <algorithm>

namespace Tvl::Decode {

RawReaderGeoSwathRDF::RawReaderGeoSwathRDF() = default;

RawReaderGeoSwathRDF::~RawReaderGeoSwathRDF()
{
    close();
}

bool RawReaderGeoSwathRDF::formatFlag(int) const
{
    return false;
}

int RawReaderGeoSwathRDF::formatCapabilities() const
{
    return 3;
}

bool RawReaderGeoSwathRDF::limitsConfigurationToSeenDevices() const
{
    return true;
}

bool RawReaderGeoSwathRDF::open(const QString &path)
{
    close();
    m_readError.clear();
    if (!m_file.open(path))
        return false;
    m_position = 0;
    m_path = path;
    m_fileName = QFileInfo(path).fileName();
    return readFileHeader();
}

bool RawReaderGeoSwathRDF::readFileHeader()
{
    m_position = 0;
    m_header.clear();
    if (m_file.size() < fileHeaderSize)
        return false;
    // A copy, not a view of the mapping, so readConfiguration still has the header after close.
    // The size check above keeps the fixed offsets read below inside it.
    m_header = QByteArray(data(), fileHeaderSize);
    m_parser.decodeHeave = false;
    m_parser.waitForFirstSV = false;
    m_parser.decodePosTimeFromGPS = m_header.at(535) != 0;
    // A file without its model frequency keeps the nominal one rather than dividing by 0.
    const qint32 frequency = qFromLittleEndian<qint32>(m_header.constData() + 520);
    if (frequency != 0)
        m_parser.modelFrequency = frequency;
    const qint16 headerLength = qFromLittleEndian<qint16>(m_header.constData() + 4);
    // A length past the end is held to the file size, so the first readNext finds nothing
    // remaining instead of reading outside the mapping.
    m_position = headerLength < 0 ? 0 : std::min<qint64>(headerLength, m_file.size());
    m_summary.clear();
    return true;
}

bool RawReaderGeoSwathRDF::isOpen() const
{
    return m_file.isOpen();
}

// The header copy, names and summary stay, so readSummary still answers for the file just closed.
void RawReaderGeoSwathRDF::close()
{
    m_file.close();
    m_position = 0;
}

RawReadSummary RawReaderGeoSwathRDF::readSummary() const
{
    return m_summary;
}

void RawReaderGeoSwathRDF::rewind()
{
    // The records will be read again and would otherwise count twice.
    m_summary.clear();
    if (isOpen())
        m_position = std::min(fileHeaderSize, m_file.size());
}

int RawReaderGeoSwathRDF::progressPercent() const
{
    if (!isOpen() || m_file.size() <= 0)
        return 0;
    return int(m_position * 100 / m_file.size());
}

void RawReaderGeoSwathRDF::readNext(RawReadResult &result)
{
    result = RawReadResult();
    const qint64 remaining = isOpen() ? m_file.size() - m_position : 0;
    // More than a ping header must remain, which also makes the length field at byte 16 readable.
    if (remaining <= GeoSwathRDFParser::pingHeaderSize) {
        if (isOpen())
            endsWhole(m_file, m_position, m_path, QStringLiteral("pings"), m_readError);
        return;
    }
    const char *ping = data() + m_position;
    const qint64 dataLength = qFromLittleEndian<qint32>(ping + 16);
    // The file header's ping-header length, or the parser's when the header is short.
    const qint64 pingHeaderLength = m_header.size() >= 8
        ? qint64(qFromLittleEndian<qint16>(m_header.constData() + 6))
        : GeoSwathRDFParser::pingHeaderSize;
    // Both parts are signed in the file. With 1050 bytes remaining, a 64-byte header and 1000
    // bytes of data each fit, but their sum of 1064 does not and ends the reading.
    const qint64 length = pingHeaderLength + dataLength;
    // Nothing past the end of the file; a record length that would not advance ends too.
    if (dataLength < 0 || quint64(dataLength) > quint64(remaining) || length <= 0
        || length > remaining) {
        endsWhole(m_file, m_position, m_path, QStringLiteral("pings"), m_readError);
        return;
    }
    result.offset = m_position;
    result.length = length;
    qint64 consumed = 0;
    m_parser.parsePing(result.items, ping, remaining, consumed, 0);
    // The zeros after a cut read as a ping's tail without a fault: the reading ends before it.
    if (!recordIntact(m_file, m_position, length, m_path, QStringLiteral("pings"), m_readError)) {
        result = RawReadResult();
        // At the end of the file the next call has nothing remaining, so no later record is read
        // from the lost part.
        m_position = m_file.size();
        return;
    }
    // Every record of the file is a ping record.
    m_summary.addRecord(QStringLiteral("ping"), result.items, true);
    m_position += length;
    result.recordType = GeoSwathRDFParser::recordType;
    result.status = RawReadResult::StatusRecord;
}

void RawReaderGeoSwathRDF::readConfiguration(
    SurveyConfig::SurveyConfiguration_Ptr &configuration, const std::set<int> *slotIds)
{
    using namespace SurveyConfig;
    configuration = GeoSwathRDFConfigReader(&m_header).read();
    if (configuration->vehicles.isEmpty())
        return;
    // Only the first vehicle is filtered and given settings; null slotIds keeps its systems as
    // they are. The settings are created after the filtering, from the vehicle as it then stands.
    Vehicle &vehicle = configuration->vehicles.first();
    if (slotIds)
        vehicle.getSystems().keepSystemsWithSlotIds(
            std::set<int32_t>(slotIds->begin(), slotIds->end()));
    if (const ComputationSettings_Ptr settings
        = vehicle.createUtils()->createDefaultComputationSettings(true, 1))
        configuration->computationSettings.push_back(*settings);
}

} // namespace Tvl::Decode
