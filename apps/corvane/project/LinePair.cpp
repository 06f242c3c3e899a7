#include "project/LinePair.h"

#include <QStringList>

QString sLinePair::typeText() const
{
    static const char *const words[] = { "Roll", "Pitch", "Heading", "SoundVelo", "Latency",
        "Cross" };
    QStringList parts;
    for (int bit = 0; bit < 6; ++bit)
        if (nType & (1 << bit))
            parts.append(QString::fromLatin1(words[bit]));
    return parts.isEmpty() ? QStringLiteral("Additional") : parts.join(QLatin1Char('-'));
}

const sLinePair &CalCombi::pair(int parameter) const
{
    return parameter == 1 ? rollPair : parameter == 2 ? pitchPair : headingPair;
}

const Tvl::Math::StationedLine &CalCombi::line(int parameter) const
{
    return parameter == 1 ? rollLine : parameter == 2 ? pitchLine : headingLine;
}

const Tvl::Math::PointInPolygon &CalCombi::area(int parameter) const
{
    return parameter == 1 ? rollArea : parameter == 2 ? pitchArea : headingArea;
}

double averagePairError(const std::vector<sLinePair> &pairs)
{
    double area = 0.0;
    double weighted = 0.0;
    for (const sLinePair &pair : pairs) {
        if (!pairUsable(pair) || pair.dWeight <= 0.0)
            continue;
        area += pair.dWeight;
        weighted += pair.dWeight * pair.dValue;
    }
    return area > 0.0 ? weighted / area : 0.0;
}
