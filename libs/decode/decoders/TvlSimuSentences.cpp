#include "decode/decoders/TvlSimuSentences.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace Tvl::Decode {

namespace {

// Tag, format number, date and time, each followed by a comma.
QString start(const char *tag, double time)
{
    const QDateTime utc
        = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(time * 1000.0)), Qt::UTC);
    const QLocale c = QLocale::c();
    return QLatin1String(tag) + QStringLiteral(",1,")
        + c.toString(utc, QStringLiteral("yyyy-MM-dd")) + QLatin1Char(',')
        + c.toString(utc, QStringLiteral("HH:mm:ss.zzz")) + QLatin1Char(',');
}

QString field(double value, int decimals)
{
    return QString::number(value, 'f', decimals) + QLatin1Char(',');
}

QString field(qint64 value)
{
    return QString::number(value) + QLatin1Char(',');
}

QString positionAndMode(double longitude, double latitude, double height, qint32 positionMode)
{
    return field(latitude, 10) + field(longitude, 10) + field(height, 3) + field(positionMode);
}

QString attitude(double pitch, double roll, double heading, double heave)
{
    return field(heading, 3) + field(pitch, 3) + field(roll, 3) + field(heave, 3);
}

const QString lineEnd = QStringLiteral("\r\n");

} // namespace

QString writeSimuSentence(double time, double longitude, double latitude, double height,
    qint32 positionMode, double pitch, double roll, double heading, double heave)
{
    return start("$TVLSIMU", time) + positionAndMode(longitude, latitude, height, positionMode)
        + QStringLiteral("0,0,0,") + attitude(pitch, roll, heading, heave)
        + QStringLiteral("0,0,0,0,0,0,0") + lineEnd;
}

QString writeSimuSentenceWithErrors(double time, double longitude, double latitude, double height,
    qint32 positionMode, double pitch, double roll, double heading, double heave, double errorX,
    double errorY, double errorZ, double pitchError, double rollError, double headingError,
    double heaveError)
{
    return start("$TVLSIMU", time) + positionAndMode(longitude, latitude, height, positionMode)
        + field(errorX, 4) + field(errorY, 4) + field(errorZ, 4)
        + attitude(pitch, roll, heading, heave) + field(headingError, 3) + field(pitchError, 3)
        + field(rollError, 3) + field(heaveError, 3) + QStringLiteral("0,0,0") + lineEnd;
}

QString writeMbeSentence(double time, quint32 pingNumber, qint32 beamCount, double soundVelocity,
    double swathWidth, double depth, double reflectivity, qint32 quality)
{
    return start("$TVLMBE", time) + QStringLiteral("0,") + field(qint64(pingNumber))
        + field(beamCount) + field(soundVelocity, 3) + field(swathWidth, 3) + field(depth, 3)
        + field(reflectivity, 3) + field(quality) + QStringLiteral("0,0,0,0,0") + lineEnd;
}

QString writeSbeSentence(double time, qint32 slot, quint32 pingNumber, double depth,
    double soundVelocity, double draft, double intensity)
{
    return start("$TVLSBE", time) + field(slot) + field(qint64(pingNumber)) + field(depth, 3)
        + field(soundVelocity, 3) + field(draft, 3) + field(intensity, 3)
        + QStringLiteral("0,0,0,0,0") + lineEnd;
}

} // namespace Tvl::Decode
