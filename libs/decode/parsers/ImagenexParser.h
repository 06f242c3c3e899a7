#pragma once

#include "data/IData.h"
#include "decode/parsers/NMEAParser.h"

#include <QByteArray>
#include <QtGlobal>

#include <vector>

namespace Tvl::Decode {

// One ping of an Imagenex multibeam sonar: "83P" (big-endian, attitude in the header),
// "D1P" (little-endian, with the sonar's NMEA input lines) or "P96" (little-endian). A
// ping shorter than its header says, or whose beams would run past it, gives no items.
class ImagenexParser
{
public:
    enum Format : qint32
    {
        FormatNone = 0,
        Format83P = 1,
        FormatD1P = 2,
        Format83M = 3,
        FormatP96 = 4
    };

    struct PingHeader
    {
        qint64 totalBytes = 0;
        qint32 systemNumber = 0;
        bool pingFlag16 = false;
        bool pingFlag32 = false;
        double soundVelocity = 1500.0;
    };

    struct SonarHeader
    {
        double time = 0.0;
        double timeCorrection = 0.0;
        qint32 beamCount = 0;
        double startAngle = 0.0;
        double angleIncrement = 0.0;
        double angleOffset = 0.0;
        double frequency = 0.0;
        qint32 rangeResolution = 0;
        quint16 pingNumber = 0;
        bool intensities = false;
        qint64 beamData = 0;
    };

    explicit ImagenexParser(bool useMessageTimeTags = true);
    virtual ~ImagenexParser();

    void setUseMessageTimeTags(bool use) { m_useMessageTimeTags = use; }
    bool useMessageTimeTags() const { return m_useMessageTimeTags; }
    const PingHeader &pingHeader() const { return m_pingHeader; }
    const SonarHeader &sonarHeader() const { return m_sonarHeader; }

    static qint32 formatOf(const char *bytes, qint64 size);
    // Seconds since 1970 UTC of "DDMMYYYYHHMMSSmmmt"; 0 for a shorter or invalid text.
    static double timeFromText(const QByteArray &text);

    std::vector<Data::IData_Ptr> parse83P(
        const char *bytes, qint64 size, qint32 deviceId, double packetTime);
    std::vector<Data::IData_Ptr> parseD1P(
        const char *bytes, qint64 size, qint32 deviceId, double packetTime);
    std::vector<Data::IData_Ptr> parseP96(
        const char *bytes, qint64 size, qint32 deviceId, double packetTime);

private:
    std::vector<Data::IData_Ptr> parseLittleEndian(
        const char *bytes, qint64 size, qint32 deviceId, double packetTime, bool d1p);
    void addNmeaItems(const char *bytes, qint64 size, qint32 deviceId, double packetTime,
        std::vector<Data::IData_Ptr> &items);

    bool m_useMessageTimeTags = true;
    PingHeader m_pingHeader;
    SonarHeader m_sonarHeader;
    NMEAParser m_nmeaParser;
};

} // namespace Tvl::Decode
