/*
 * Builds NMEA 0183 sentences from one AutoPilotData record. encode picks the enabled ids and calls
 * encodeMessage, which cleans the line name, lets body lay out the fields, shortens the name if
 * the result is too long, and adds the line end and checksum. Text from outside, the line name and
 * the talker, passes through safeField and safeTalker first, so it cannot add fields or end a
 * sentence early.
 */
#include "AutoPilotMessageEncoder.h"

#include "APOSetup.h"

#include "util/NmeaChecksum.h"

#include <cmath>

namespace {

// Speeds come in metres per second: 5.0 gives 9.7 knots and 18.0 km/h after rounding to one
// decimal.
constexpr double knotsPerMps = 3.6 / 1.852;
constexpr double kmhPerMps = 3.6;
// "*", two digits, CR LF.
constexpr int trailerLength = 5;

QString one(double value)
{
    return QString::number(value, 'f', 1);
}

QChar unitLetter(qint32 unit)
{
    switch (unit) {
    case 102:
        return QLatin1Char('f');
    case 104:
        return QLatin1Char('N');
    case 105:
        return QLatin1Char('K');
    // Covers 100, metres, and also any code not listed, so an unknown unit is labelled "M".
    default:
        return QLatin1Char('M');
    }
}

// Direction, magnitude and unit of the cross-track error as the sentences carry them.
struct CrossTrack
{
    QString magnitude;
    QChar steer;
    QChar unit;
};

// The sign moves into the steer letter and the magnitude is sent without it: 0.25 with two
// decimals gives "0.25" and "L", -0.25 gives "0.25" and "R". Exactly 0 gives "R".
CrossTrack crossTrack(const AutoPilotData &data)
{
    CrossTrack result;
    result.magnitude
        = QString::number(std::fabs(data.crossTrackError), 'f', data.distancePrecision);
    // Right of the line steers left; NaN is not "<= 0" and gives "L" too.
    result.steer = data.crossTrackError <= 0.0 ? QLatin1Char('R') : QLatin1Char('L');
    result.unit = unitLetter(data.distanceUnit);
    return result;
}

} // namespace

// Only a reference is kept, so the settings must outlive the encoder.
AutoPilotMessageEncoder::AutoPilotMessageEncoder(const APOSetup &settings)
    : m_settings(settings)
{ }

AutoPilotMessageEncoder::~AutoPilotMessageEncoder() = default;

QVector<std::pair<int, QString>> AutoPilotMessageEncoder::encode(const AutoPilotData &data) const
{
    QVector<std::pair<int, QString>> sentences;
    // Relies on the ids being consecutive from idAPA to idHDT. Ids in UsedMessages outside that
    // range are never looked at, and a new id has to lie within the loop's bounds.
    for (int id = idAPA; id <= idHDT; ++id) {
        if (m_settings.UsedMessages.count(id) > 0) {
            sentences.append({ id, encodeMessage(id, data) });
        }
    }
    return sentences;
}

QString AutoPilotMessageEncoder::encodeMessage(int id, const AutoPilotData &data) const
{
    if (id < idAPA || id > idHDT) {
        return {};
    }
    // Cleaning replaces characters one for one, so it does not change the length that the loop
    // below works on.
    QString name = safeField(data.lineName);
    QString sentence = body(id, data, name);
    // A long line name is shortened so that the sentence stays within the standard's length.
    while (sentence.size() + trailerLength > maxSentenceLength && !name.isEmpty()) {
        // With the trailer counted, the body may have 77 characters: an APA body of 80 loses three
        // from the name. BWW carries the name twice and shrinks by two each time. An empty name
        // ends the loop, also for sentences that carry no name.
        name.chop(1);
        sentence = body(id, data, name);
    }
    sentence += QStringLiteral("\r\n");
    Tvl::Util::appendNmeaChecksum(sentence);
    return sentence;
}

QString AutoPilotMessageEncoder::body(int id, const AutoPilotData &data, const QString &name) const
{
    const QString head = QLatin1Char('$') + safeTalker(m_settings.TalkerID);
    const QChar status = data.valid ? QLatin1Char('A') : QLatin1Char('V');
    const QChar mode = data.valid ? QLatin1Char('D') : QLatin1Char('E');
    const CrossTrack xte = crossTrack(data);
    // Shared start of APA, APB and XTE. The first letter follows data.valid, while the second is a
    // fixed "A".
    const QString steering = QStringLiteral("%1,A,%2,%3,%4")
                                 .arg(status)
                                 .arg(xte.magnitude)
                                 .arg(xte.steer)
                                 .arg(xte.unit);
    switch (id) {
    case idAPA:
        return head
            + QStringLiteral("APA,%1,V,V,%2,T,%3")
                  .arg(steering, one(data.bearingOriginToDestination), name);
    case idAPB:
        // For a valid record with error 0.25 in nautical miles, two decimals, bearings 45 and
        // 47.5, line L1 and talker GP, this gives
        // "$GPAPB,A,A,0.25,L,N,V,V,45.0,T,L1,47.5,T,47.5,T,D". The arguments go in through one
        // arg() call, so a "%1" inside the line name is not taken for a placeholder.
        return head
            + QStringLiteral("APB,%1,V,V,%2,T,%3,%4,T,%4,T,%5")
                  .arg(steering, one(data.bearingOriginToDestination), name,
                      one(data.bearingPositionToDestination), QString(mode));
    case idXTE:
        return head + QStringLiteral("XTE,%1,%2").arg(steering, QString(mode));
    case idBWW:
        return head
            + QStringLiteral("BWW,%1,T,,,%2,%2").arg(one(data.bearingOriginToDestination), name);
    case idVHW:
        return head
            + QStringLiteral("VHW,%1,T,,,%2,N,%3,K")
                  .arg(one(data.heading), one(data.speed * knotsPerMps),
                      one(data.speed * kmhPerMps));
    case idVTG:
        return head
            + QStringLiteral("VTG,%1,T,,M,%2,N,%3,K")
                  .arg(one(data.courseOverGround), one(data.speed * knotsPerMps),
                      one(data.speed * kmhPerMps));
    case idHDT:
        return head + QStringLiteral("HDT,%1,T").arg(one(data.heading));
    default:
        return {};
    }
}

// The setup form uses these names as check box labels and in object names, so a new id needs a
// case here as well as in body.
QString AutoPilotMessageEncoder::messageName(int id)
{
    switch (id) {
    case idAPA:
        return QStringLiteral("APA");
    case idAPB:
        return QStringLiteral("APB");
    case idXTE:
        return QStringLiteral("XTE");
    case idBWW:
        return QStringLiteral("BWW");
    case idVHW:
        return QStringLiteral("VHW");
    case idVTG:
        return QStringLiteral("VTG");
    case idHDT:
        return QStringLiteral("HDT");
    default:
        return {};
    }
}

QString AutoPilotMessageEncoder::safeField(const QString &text)
{
    static const QString reserved = QStringLiteral("$!*,\\^~");
    QString safe = text;
    for (QChar &c : safe) {
        // "Line*7,A" becomes "Line_7_A". The range test also catches CR and LF, which would end
        // the sentence; spaces are kept.
        if (c.unicode() < 0x20 || c.unicode() > 0x7E || reserved.contains(c)) {
            c = QLatin1Char('_');
        }
    }
    return safe;
}

QString AutoPilotMessageEncoder::safeTalker(const QString &talker)
{
    if (talker.size() > 2) {
        return QStringLiteral("GP");
    }
    for (QChar c : talker) {
        // isLetterOrNumber() alone would accept letters such as "é", hence the separate ASCII
        // test. An empty talker skips the loop and is returned as it is.
        const bool ascii = c.unicode() < 0x80;
        if (!ascii || !c.isLetterOrNumber()) {
            return QStringLiteral("GP");
        }
    }
    return talker;
}
