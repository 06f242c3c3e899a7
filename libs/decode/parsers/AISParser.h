#pragma once

#include "decode/parsers/AISReport.h"
#include "decode/parsers/BitBuffer.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <map>

namespace Tvl::Decode {

class BitReader;

// AIS messages 1, 2, 3, 5, 18 and 24 from NMEA VDM/VDO lines. Keeps the fragments of
// multi-sentence messages between calls, so one parser must see all lines of its device
// in order. The checksum is left to the caller.
class AISParser
{
public:
    // One line without its line feed; time (seconds since 1970) goes into the filled record.
    AISReport parseSentence(const char *bytes, qint32 length, double time);
    // One complete message from its sentences in fragment order.
    AISReport decodePayload(const QStringList &sentences, double time);

    // ETA of a type 5 message as seconds since 1970 UTC, in today's year or the next one when
    // the month has passed; the largest double when a field is not available or the date
    // does not exist.
    static double etaSeconds(
        qint32 month, qint32 day, qint32 hour, qint32 minute, const QDate &today);

private:
    void decodePositionReport(const BitReader &reader, AISReport &report) const;
    void decodeClassBPositionReport(const BitReader &reader, AISReport &report) const;
    void decodeStaticVoyageData(const BitReader &reader, AISReport &report) const;
    void decodeStaticDataReport(const BitReader &reader, AISReport &report) const;

    // Sentences received so far per sequential message id.
    std::map<int, QStringList> m_pendingFragments;
    BitBuffer m_bits;
};

} // namespace Tvl::Decode
