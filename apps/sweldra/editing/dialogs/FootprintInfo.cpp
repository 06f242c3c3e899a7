/*
 * Builds the text for one footprint: flag bits become letters and a status word, the numbers are
 * turned into strings, and two layouts at the end arrange those same strings. Times go through
 * formatTimeText and formatDateTimeText, so their layout is set in one place. Formatting can
 * change the footprint's ping, because missing beam angles are computed first.
 */
#include "editing/dialogs/FootprintInfo.h"

#include "data/results/PingBeam.h"
#include "data/results/PingResult.h"

#include <QStringList>

#include <cmath>

namespace {

// Ping flag bits.
constexpr quint16 PingHasShift = 0x0001;
constexpr quint16 PingHasIntensities = 0x0020;
constexpr quint16 PingHasQualities = 0x0040;

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

} // namespace

QString formatDateTimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd-MM-yyyy hh:mm:ss.zzz"));
}

QString formatTimeText(double seconds)
{
    // Adding a half before cutting rounds to the millisecond: 1.2346 s gives 1234.6 + 0.5 =
    // 1235.1, cut to 1235.
    const qint64 ms = qint64(std::trunc(seconds * 1000.0 + 0.5));
    return formatDateTimeText(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC));
}

QString formatFootprintInfo(const QString &fileName, const Tvl::Data::PingBeam &fp, bool singleLine)
{
    Tvl::Data::PingResult *ping = fp.ping;
    if (!ping)
        return QStringLiteral("Error formating FP info!");
    // This has to come before beamAngle is read below.
    if (!(ping->flags & Tvl::Data::PingResult::FlagAnglesComputed))
        ping->computeBeamAngles(false);
    // The letters keep this fixed order: beam flags 0x0d give " REJECTED|MA", and flags 0x00 on a
    // ping without a shift give plain " Accepted".
    QString letters;
    if (fp.flags & 0x04)
        letters += QLatin1Char('M');
    if (fp.flags & 0x08)
        letters += QLatin1Char('A');
    if (fp.flags & 0x02)
        letters += QLatin1Char('O');
    if (fp.flags & 0x10)
        letters += QLatin1Char('Z');
    if (ping->flags & PingHasShift)
        letters += QLatin1Char('H');

    const QString e = fixed(fp.easting, 2);
    const QString n = fixed(fp.northing, 2);
    const QString z = fixed(Tvl::Data::getBeamZ(fp), 2);
    const QString t = formatTimeText(fp.time);
    const QString p = QString::number(ping->pingNumber);
    const QString f = QString::number(fp.beamNumber);
    const QString b = fixed(fp.beamAngle, 1);
    QString s = (fp.flags & 0x01) ? QStringLiteral(" REJECTED") : QStringLiteral(" Accepted");
    if (!letters.isEmpty())
        s += QLatin1Char('|') + letters;
    const QString c = QString::number(unsigned(fp.classification));
    const QString y
        = QStringLiteral("[ID:") + QString::number(fp.fileId) + QLatin1Char(']') + fileName;
    // One line drops a value its ping does not carry; the tabbed text keeps both, so its columns
    // line up from footprint to footprint.
    const bool intensity = (ping->flags & PingHasIntensities) || !singleLine;
    const bool quality = (ping->flags & PingHasQualities) || !singleLine;
    const QString iLabel = intensity ? QStringLiteral("I:") : QString();
    const QString iValue = intensity ? fixed(fp.intensity, 1) : QString();
    const QString qLabel = quality ? QStringLiteral("Q:") : QString();
    const QString qValue = quality ? QString::number(quint16(fp.value16)) : QString();

    if (singleLine)
        return QStringLiteral(" E:") + e + QStringLiteral(" N:") + n + QStringLiteral(" Z:") + z
            + QStringLiteral(" Time:") + t + QStringLiteral(" Ping:") + p + QStringLiteral(" FP:")
            + f + QStringLiteral(" BA:") + b + QStringLiteral(" Status:") + s + QLatin1Char(' ')
            + iLabel + iValue + QLatin1Char(' ') + qLabel + qValue + QStringLiteral(" Class:") + c
            + QStringLiteral(" File:") + y;
    // Status shares one cell with its label while the other labels have their own, which makes 23
    // columns.
    return QStringList { QStringLiteral("E:"), e, QStringLiteral("N:"), n, QStringLiteral("Z:"), z,
        QStringLiteral("Time:"), t, QStringLiteral("Ping:"), p, QStringLiteral("FP:"), f,
        QStringLiteral("BA:"), b, QStringLiteral("Status:") + s, iLabel, iValue, qLabel, qValue,
        QStringLiteral("Class:"), c, QStringLiteral("File:"), y }
        .join(QLatin1Char('\t'));
}
