#include "decode/decoders/ManualInputSentence.h"

#include "data/ObservationTypes.h"

#include <QStringList>

namespace Tvl::Decode {

namespace {

bool within(qint32 value, qint32 first, qint32 last)
{
    return value >= first && value <= last;
}

QString sentenceStart(double time, bool projected, bool trueHeading)
{
    return QStringLiteral("$TVLMI,Version=2,TimeSec1970=") + QString::number(time, 'f', 4)
        + QStringLiteral(",Pos=") + QLatin1String(projected ? "EN" : "LL")
        + QStringLiteral(",Heading=") + QLatin1String(trueHeading ? "TRUEHEADING" : "GRIDHEADING");
}

QString valueField(qint32 obsType, qint32 slot, const QVariant &value)
{
    return QLatin1Char(',') + SurveyConfig::obsTypeToString(obsType) + QLatin1Char('=')
        + QString::number(slot) + QLatin1Char(';') + value.toString();
}

const QString lineEnd = QStringLiteral("\r\n");

} // namespace

bool isManualInputType(qint32 t)
{
    return within(t, 1, 11) || within(t, 13, 16) || within(t, 21, 23) || t == 26
        || within(t, 33, 35) || within(t, 39, 42) || within(t, 46, 64);
}

QString writeManualInputSentence(
    double time, bool projected, bool trueHeading, const ObservationSlotMap &values)
{
    QString sentence = sentenceStart(time, projected, trueHeading);
    for (const auto &[key, value] : values)
        if (isManualInputType(key.second))
            sentence += valueField(key.second, key.first, value);
    return sentence + lineEnd;
}

QString writeManualInputSentenceSlot0(
    double time, bool projected, bool trueHeading, const QVariantMap &values)
{
    QString sentence = sentenceStart(time, projected, trueHeading);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qint32 type = SurveyConfig::obsTypeFromString(it.key());
        if (isManualInputType(type))
            sentence += valueField(type, 0, it.value());
    }
    return sentence + lineEnd;
}

QVariantMap observationsToVariantMap(const ObservationSlotMap &values)
{
    QVariantMap map;
    for (const auto &[key, value] : values)
        map.insert(QLatin1Char('S') + QString::number(key.first) + QLatin1Char('_')
                + SurveyConfig::obsTypeToString(key.second),
            value);
    return map;
}

ObservationSlotMap variantMapToObservations(const QVariantMap &map)
{
    ObservationSlotMap values;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QStringList parts = it.key().split(QLatin1Char('_'), Qt::SkipEmptyParts);
        if (parts.size() == 1)
            values[{ 0, SurveyConfig::obsTypeFromString(parts[0]) }] = it.value();
        else if (parts.size() == 2)
            values[{ parts[0].mid(1).toInt(), SurveyConfig::obsTypeFromString(parts[1]) }]
                = it.value();
    }
    return values;
}

} // namespace Tvl::Decode
