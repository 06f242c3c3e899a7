/*
 * Reads positions from text lines whose column layout is learned from a header line. findEnds
 * looks for the header, the first data line after it and the last data line near the end of the
 * file; readHeader stores the token index of each known column, and parseLine picks its values by
 * these indexes. parseLine refuses lines until a header has been read.
 */
#include "traject/NRCanadaPPP.h"

#include "data/traject/TrajectoryFormats.h"
#include "traject/TextLines.h"
#include "traject/TrajectoryFill.h"
#include "util/TimeConversion.h"
#include "util/TimeText.h"

namespace Tvl::Traject {

namespace {

// findEnds looks for the last data line in this closing stretch alone, and fails when there is
// none in it.
constexpr qint64 tailLength = 2000;
constexpr int shortestLine = 10;

// In the order of the Column enum, whose values index this array.
const char *const columnNames[] = { "YEAR-MM-DD", "HR:MN:SS.S", "LATDD", "LATMN", "LATSS", "LONDD",
    "LONMN", "LONSS", "HGT(m)", "SDLAT", "SDLON", "SDHGT" };

bool beginsWithDirection(const QString &line)
{
    static const char *const codes[] = { "FWD", "BWD", "SCA", "FIX", "FIN" };
    for (const char *code : codes) {
        if (line.startsWith(QLatin1String(code)))
            return true;
    }
    return false;
}

// Degrees, minutes and seconds with the sign of the degrees, "-0" included.
double angleFrom(const QString &degrees, const QString &minutes, const QString &seconds)
{
    // The fraction has no sign of its own. Testing the text for '-' keeps the sign of "-0", which
    // is lost in a numeric comparison: "-0", "30", "36" gives -(0.5 + 0.01) = -0.51.
    const double fraction = minutes.toDouble() / 60.0 + seconds.toDouble() / 3600.0;
    const double whole = degrees.toDouble();
    return degrees.startsWith(QLatin1Char('-')) ? whole - fraction : whole + fraction;
}

} // namespace

NRCanadaPPP::NRCanadaPPP()
    : TextPositionReader(FormatNrcanPpp)
{
    // An index this large is beyond any line's tokens, so has() in parseLine reports the column as
    // absent.
    m_columns.fill(std::numeric_limits<int>::max());
}

QString NRCanadaPPP::fileSuffix() const
{
    return QStringLiteral("pos");
}

bool NRCanadaPPP::readHeader(const QString &line)
{
    if (line.size() <= shortestLine || !line.startsWith(QLatin1String("DIR")))
        return false;
    // Columns of an earlier header must not survive into this one.
    m_columns.fill(std::numeric_limits<int>::max());
    const QStringList tokens = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int k = 0; k < tokens.size(); ++k) {
        for (int c = 0; c < ColumnCount; ++c) {
            // A part of the token is enough, so "SDLAT(95%)" counts as SDLAT. The token index also
            // serves for data lines, where the direction code stands under "DIR" at index 0.
            if (tokens[k].contains(QLatin1String(columnNames[c]))) {
                m_columns[size_t(c)] = k;
                break;
            }
        }
    }
    m_headerRead = true;
    return true;
}

bool NRCanadaPPP::parseLine(const QString &line, Position &position) const
{
    if (!m_headerRead || !beginsWithDirection(line))
        return false;
    const QStringList parts = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto has = [&](Column c) { return m_columns[size_t(c)] < parts.size(); };
    const auto part = [&](Column c) { return parts[m_columns[size_t(c)]]; };
    position = Position();
    bool timeRead = false, latRead = false, lonRead = false;
    // Time, latitude and longitude are required for a true result; height and deviations are
    // optional.
    if (has(Date) && has(Time)) {
        const QDateTime dt = Util::parseDateTime(part(Date), part(Time));
        if (dt.isValid()) {
            position.time = Util::secondsFromQDateTime(dt);
            timeRead = true;
        }
    }
    if (has(LatDeg) && has(LatMin) && has(LatSec)) {
        position.y = angleFrom(part(LatDeg), part(LatMin), part(LatSec));
        latRead = true;
    }
    if (has(LonDeg) && has(LonMin) && has(LonSec)) {
        position.x = angleFrom(part(LonDeg), part(LonMin), part(LonSec));
        lonRead = true;
    }
    if (has(Height)) {
        position.z = position.secondHeight = part(Height).toFloat();
        position.flags = Fill::positionFlag;
    }
    // The deviations are taken as a set of three, with longitude as x and latitude as y, like the
    // position.
    if (has(SdLat) && has(SdLon) && has(SdHeight)) {
        position.sigmaX = part(SdLon).toFloat();
        position.sigmaY = part(SdLat).toFloat();
        position.sigmaZ = part(SdHeight).toFloat();
        position.quality = 0;
    }
    return timeRead && latRead && lonRead;
}

bool NRCanadaPPP::findEnds(
    const TextLines &lines, QString &firstLine, QString &lastLine, qint64 &headerSize)
{
    // Makes a reader that is used again wait for the new file's own header.
    m_headerRead = false;
    bool found = false;
    lines.forEach([&](const TextLines::Line &line) {
        if (!m_headerRead) {
            readHeader(line.text);
            return true;
        }
        if (line.text.size() > shortestLine && beginsWithDirection(line.text)) {
            firstLine = line.text;
            // All that precedes the first data line counts as header.
            headerSize = line.offset;
            found = true;
            return false;
        }
        return true;
    });
    if (!found)
        return false;
    const auto tail = lines.linesFrom(lines.size() - tailLength);
    // Backwards, so that closing lines without a direction code are passed over.
    for (auto it = tail.rbegin(); it != tail.rend(); ++it) {
        if (beginsWithDirection(it->text)) {
            lastLine = it->text;
            return true;
        }
    }
    return false;
}

} // namespace Tvl::Traject
