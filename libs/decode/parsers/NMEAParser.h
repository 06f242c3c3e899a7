#pragma once

#include "decode/parsers/ParsedSentence.h"
#include "util/TimeStamp.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <utility>
#include <vector>

namespace Tvl::Decode {

// Parses one NMEA 0183 or proprietary text sentence into a ParsedSentence. Sentences that
// carry only a time of day are dated next to the reference time. The checksum is not
// checked here; callers that want it test the text first.
class NMEAParser
{
public:
    NMEAParser() = default;
    explicit NMEAParser(const QDateTime &referenceTime);
    explicit NMEAParser(const Util::TimeStamp &referenceTime);

    void setReferenceTime(double seconds);
    void setReferenceTime(const QDateTime &referenceTime);
    const Util::TimeStamp &referenceTime() const { return m_referenceTime; }

    // sentenceId 0 (and nothing else filled) when the sentence is not known or is rejected.
    ParsedSentence parse(const QString &sentence);

    static qint32 sentenceId(const QString &sentence);
    static bool hasTime(qint32 id);
    static bool isGll(qint32 id);
    static bool carriesHeading(qint32 id);
    static bool isDelimitedSentence(qint32 id);
    static bool motionSignConvention(qint32 id, bool &pitchPositiveBowUp,
        bool &rollPositiveStarboardDown, bool &heavePositiveUp);
    static QString motionSignText(qint32 id);
    static qint32 solutionTypeCode(const QString &name);

private:
    bool parseFields(qint32 id);

    bool parseGga();
    bool parseGgk();
    bool parsePtnlGgk();
    bool parseGll();
    bool parseLlq();
    bool parseAas90();
    bool parseBestGpsPos();
    bool parseGst();
    bool parseHdt();
    bool parseVtg();
    bool parseDbt();
    bool parseDpt();
    bool parsePhoct();
    bool parseTss1();
    bool parsePashr();
    bool parseVnycm();
    bool parsePrdid();
    bool parsePfecAttitude();
    bool parsePfecHeave();
    bool parsePtnlAvr();
    bool parseZda();
    bool parsePsimssb();
    bool parsePtsax();

    int fieldCount() const { return int(m_fields.size()); }
    // The field trimmed; empty beyond the last field.
    QStringRef fieldRef(int index) const;
    QString field(int index) const;
    // The field as field() reads it, without a copy unless whitespace inside the field needs
    // simplifying; then the copy is kept in spare.
    QStringRef simplifiedField(int index, QString &spare) const;
    bool isEmpty(int index) const;
    bool fieldIs(int index, const char *text) const;
    // Empty: absent. A field that does not convert reads as 0.
    std::optional<double> number(int index) const;
    double numberOrZero(int index) const;
    std::optional<qint32> integer(int index) const;
    std::optional<double> latLon(int valueIndex, int hemisphereIndex) const;
    // Sets the time from a time-of-day field; false when the field is not a time.
    bool setTimeOfDay(int index);
    // Time of day with a date; without a valid date the time of day is placed near the
    // reference as in sentences without a date.
    bool setTimeWithDate(int timeIndex, qint32 year, qint32 month, qint32 day);

    Util::TimeStamp m_referenceTime;
    QString m_text;
    // (start, length) of each field in m_text.
    std::vector<std::pair<int, int>> m_fields;
    ParsedSentence m_current;
};

} // namespace Tvl::Decode
