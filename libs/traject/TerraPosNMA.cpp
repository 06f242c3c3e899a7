/*
 * Supplies the format-specific half of a text position reader. The base class calls findEnds()
 * while opening, to get the two lines its summary is made from, and gives parseLine() those lines
 * and later each line of the file.
 */
#include "traject/TerraPosNMA.h"

#include "data/traject/TrajectoryFormats.h"
#include "traject/TextLines.h"
#include "traject/TrajectoryFill.h"
#include "util/TimeConversion.h"

namespace Tvl::Traject {

namespace {

// The highest index parseLine() uses is 19, so this check also keeps its list accesses in range.
constexpr int minimumParts = 21;
constexpr qint64 tailLength = 1000;

} // namespace

TerraPosNMA::TerraPosNMA()
    : TextPositionReader(FormatTerraPos)
{ }

QString TerraPosNMA::fileSuffix() const
{
    return QStringLiteral("nma");
}

bool TerraPosNMA::parseLine(const QString &line, Position &position) const
{
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
        return false;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < minimumParts)
        return false;
    position = Position();
    position.time = Util::secondsFromDateAndTimeOfDay(
        parts[0].toInt(), parts[1].toInt(), parts[2].toInt(), parts[3].toDouble());
    // The y coordinate comes before x in the line, and the sigmas below follow the same order.
    position.y = parts[4].toDouble();
    position.x = parts[5].toDouble();
    position.z = position.secondHeight = parts[6].toFloat();
    position.sigmaY = parts[7].toFloat();
    position.sigmaX = parts[8].toFloat();
    position.sigmaZ = parts[9].toFloat();
    position.quality = qint16(parts[19].toInt());
    position.flags = Fill::positionFlag;
    return true;
}

bool TerraPosNMA::findEnds(
    const TextLines &lines, QString &firstLine, QString &lastLine, qint64 &headerSize)
{
    bool found = false;
    lines.forEach([&](const TextLines::Line &line) {
        // True moves on to the next line, false ends the walk. Line texts are trimmed, so a blank
        // line has size 0 here.
        if (line.text.contains(QLatin1Char('#')) || line.text.size() <= 1)
            return true;
        firstLine = line.text;
        headerSize = line.offset;
        found = true;
        return false;
    });
    if (!found)
        return false;
    // For a file under 1000 bytes the offset is negative and linesFrom() starts at 0. Otherwise a
    // line cut by the offset is dropped, so the backward search sees whole lines only.
    const auto tail = lines.linesFrom(lines.size() - tailLength);
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) {
        if (!it->text.isEmpty()) {
            lastLine = it->text;
            return true;
        }
    }
    return false;
}

} // namespace Tvl::Traject
