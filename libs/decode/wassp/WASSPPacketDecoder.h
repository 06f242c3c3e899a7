#pragma once

#include "decode/parsers/NMEAParser.h"

#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

namespace Tvl::Data {
class IRawData;
class PingResult;
class RawDataMbe;
} // namespace Tvl::Data

namespace Tvl::Math {
class IGeoTransform;
}

namespace Tvl::Decode {

// Turns single WASSP packets (little-endian, a 36-byte frame header with an eight-character
// name) into raw items. Packet times are nanoseconds that are placed on the day of the
// reference time; a packet whose entries or text would run past its length gives nothing.
class WASSPPacketDecoder
{
public:
    static constexpr qint64 frameHeaderSize = 36;

    struct PacketHeader
    {
        QString name;
        quint32 length = 0;
    };

    struct BeamIntensities
    {
        quint32 pingNumber = 0;
        std::vector<qint32> values;
    };

    WASSPPacketDecoder(qint32 useSentenceTime, double referenceTime);
    virtual ~WASSPPacketDecoder();

    void setReference(qint32 useSentenceTime, double referenceTime);
    // Geographic to project coordinates for the processed pings; not owned.
    void setGeoTransform(Math::IGeoTransform *transform) { m_geoTransform = transform; }
    double referenceTime() const { return m_referenceTime; }
    double lastHeave() const { return m_lastHeave; }

    // Empty name and length 0 unless more than the frame header is available.
    static PacketHeader readPacketHeader(const char *bytes, qint64 available);

    std::shared_ptr<Data::RawDataMbe> decodeRawBathy(
        const char *bytes, qint64 available, qint32 sourceId) const;
    std::shared_ptr<Data::RawDataMbe> decodeRawBathyOld(
        const char *bytes, qint64 available, qint32 sourceId) const;
    // A position or motion item, or null.
    std::shared_ptr<Data::IRawData> decodeRawSensor(
        const char *bytes, qint64 available, qint32 sourceId);
    std::shared_ptr<Data::IRawData> decodeRawSensorOld(
        const char *bytes, qint64 available, qint32 sourceId);
    // False, with seconds 0, without a complete date.
    static bool sensorUpdateTime(const char *bytes, qint64 available, double &seconds);
    // The "BATHYCOR" intensities; false when the packet or its entries are short.
    static bool readBeamIntensities(const char *bytes, qint64 available, BeamIntensities &out);

    // Corrected bathymetry and water-column targets as processed pings; false without a
    // geo transform or for a packet too short for its entries (the ping is then cleared).
    bool decodeCorrectedBathy(Data::PingResult &ping, const char *bytes, qint64 available) const;
    bool decodeWaterColumnTargets(
        Data::PingResult &ping, const char *bytes, qint64 available) const;
    // Writes the ping's accept states and height edits (more than 2 mm) back into a
    // corrected-bathymetry packet; false when the packet is short or holds fewer beams than
    // the ping.
    static bool applyEditsToCorrectedBathy(
        const Data::PingResult &ping, char *bytes, qint64 available);

    double alignTime(double seconds) const;
    double packetTime(quint64 nanoseconds) const;

private:
    std::shared_ptr<Data::IRawData> sensorItem(
        const QString &text, double time, qint32 slot, qint32 sourceId, bool oldVersion);

    qint32 m_useSentenceTime = 0;
    double m_referenceTime = 0.0;
    double m_lastHeave = 0.0;
    NMEAParser m_parser;
    Math::IGeoTransform *m_geoTransform = nullptr;
};

} // namespace Tvl::Decode
