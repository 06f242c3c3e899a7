#pragma once

#include "decode/parsers/ParsedSentence.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace Tvl::Decode {

// Reads one NovAtel receiver log, ASCII ("#...") or binary (sync 0xAA 0x44 0x12), into a
// ParsedSentence so that the NMEA fill functions can make items of it. GPS times become UTC
// with the leap seconds of the receiver's last time log, or the built-in table before one.
class NovatelLogParser
{
public:
    enum LogId : qint32
    {
        BestGpsPosAscii = 10117,
        TimeAscii = 10310,
        InsPvaAscii = 10311,
        InsStdDevAscii = 10312,
        InsCovAscii = 10313,
        HeaveAscii = 10314,
        BestGnssPosAscii = 10315,
        InsPvaxBinary = 10316,
        BestGnssPosBinary = 10317,
        HeaveBinary = 10318,
        TimeBinary = 10319
    };

    NovatelLogParser() = default;

    // sentenceId 0 for a log that is not known, too short or rejected.
    ParsedSentence parse(const char *bytes, qint64 length);

    static qint32 logId(const QString &text);
    static bool isBinaryLogId(qint32 id);
    static qint32 positionTypeCode(const QString &name);
    static qint32 insStatusCode(const QString &name);

    qint32 leapSeconds() const { return m_leapSeconds; }

private:
    bool parseAscii(const QString &text);
    bool parseBinary(const quint8 *bytes, qint64 length);

    bool asciiBestPosition();
    bool asciiTime();
    bool asciiInsPva();
    bool asciiInsStdDev();
    bool asciiInsCov();
    bool asciiHeave();

    double logTime(qint32 week, double secondsOfWeek) const;
    double asciiLogTime() const;
    double number(int index) const;

    QStringList m_fields;
    ParsedSentence m_current;
    qint32 m_leapSeconds = 0;
};

} // namespace Tvl::Decode
