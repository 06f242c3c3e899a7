/*
 * Imports sound-velocity profiles from a range of text and XML layouts and writes one of them.
 * importFile recognises the layout from the first lines and the file suffix, passes the lines to
 * the matching reader, adds name and time from the header where the reader has not done so, and
 * finishes the result. A layout holds the header length, the separator and one role per column,
 * which readColumns follows; files without a known header have their columns picked by statistics.
 * The first cast of a file goes to the target profile, later sections to m_furtherSections.
 */
#include "surveyconfig/svp/SvpFileImporter.h"

#include "math/Bearings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/svp/SvpProfile.h"
#include "surveyconfig/svp/SvpProfileCollection.h"
#include "util/TextFiles.h"
#include "util/TimeText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Tvl::SurveyConfig {

namespace {

constexpr double MaxDepth = 15000.0;
// Both limits are exclusive. They judge single samples and also, in readAutoColumns, the mean of a
// column that may hold the velocity.
constexpr double MinVelocity = 1200.0;
constexpr double MaxVelocity = 2200.0;

// Depth has no lower limit here, so a negative depth passes. A velocity of exactly 1200 or 2200 is
// refused, and so is NaN, because comparisons with it are false.
bool plausible(double depth, double velocity)
{
    return depth < MaxDepth && velocity > MinVelocity && velocity < MaxVelocity;
}

// Header fields: runs of blanks and tabs separate them, however many a writer put there.
QStringList whitespaceFields(const QString &line)
{
    return line.split(QRegularExpression(QStringLiteral("[ \\t]+")), Qt::SkipEmptyParts);
}

bool isSectionLine(const QString &line)
{
    // The first word has to be SECTION as a whole, in any letter case; a line starting with
    // "Sections" does not count.
    const QStringList fields = whitespaceFields(line);
    return !fields.isEmpty() && fields.first().toUpper() == QLatin1String("SECTION");
}

// A number of the file as a whole number; 0 where none fits.
int truncated(const QString &text)
{
    const double value = text.toDouble();
    // The range is tested before the cast, because converting a double that does not fit an int is
    // undefined. NaN fails the test too and gives 0. "2012.9" becomes 2012.
    return std::fabs(value) < 1e9 ? static_cast<int>(value) : 0;
}

// Seconds since 1970-01-01 UTC, the unit of the profile time; 1970-01-02 00:00:00 gives 86400.
double utcSeconds(const QDate &date, const QTime &time)
{
    return static_cast<double>(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch()) / 1000.0;
}

SvpLayout fixedLayout(int type, int headerLines, QChar separator, std::vector<int> roles)
{
    SvpLayout layout;
    layout.type = type;
    layout.headerLines = headerLines;
    layout.separator = separator;
    layout.roles = std::move(roles);
    return layout;
}

// The first matching test decides, so the order matters: marks in the text come first, then marks
// combined with the file suffix. A non-empty file that matches none is treated as plain columns of
// numbers.
SvpLayout layoutOf(const QStringList &lines, const QString &suffix)
{
    if (lines.isEmpty())
        return SvpLayout();
    const QString &first = lines.first();
    const QChar comma = QLatin1Char(',');
    if (first.contains(QLatin1String("SV Profile Id:")))
        return fixedLayout(SvpLayoutProfileId, 6, comma, { 1, 2, 3, 4, 5, 6, 7 });
    if (first.contains(QLatin1String("[SVP_VERSION_2]"))) {
        return fixedLayout(SvpLayoutVersion2, 3, SvpFileImporter::guessSeparator(lines),
            { SvpColumnDepth, SvpColumnVelocity });
    }
    if (first.contains(QLatin1String("Date . . . . . :")))
        return fixedLayout(SvpLayoutDottedDate, 5, QLatin1Char(' '), { 1, 2 });
    if (first.contains(QLatin1String("Now:")))
        return fixedLayout(SvpLayoutNow, 9, SvpFileImporter::guessSeparator(lines), { 1, 0, 2 });
    if (first.contains(QLatin1String("[cast header]")))
        return fixedLayout(SvpLayoutCastHeader, 20, comma, { 0, 0, 2, 1 });
    if (first.contains(QLatin1String("depth"), Qt::CaseInsensitive)
        && first.contains(QLatin1String("velocity"), Qt::CaseInsensitive))
        return SvpFileImporter::detectColumnNames(lines);
    // The size is tested first so that at(1) and at(2) exist.
    if (lines.size() >= 4 && first.contains(QLatin1String("xml"))
        && lines.at(1).contains(QLatin1String("Tarvelin"))) {
        if (lines.at(2).contains(QLatin1String("SVPCollection")))
            return fixedLayout(SvpLayoutCollection, -1, comma, {});
        if (lines.at(2).contains(QLatin1String("SurveyConfig")))
            return fixedLayout(SvpLayoutSurveyConfig, -1, comma, {});
    }
    const QString upperSuffix = suffix.toUpper();
    if (first.contains(QLatin1String("[Application]"))
        && upperSuffix.contains(QLatin1String("VPD")))
        return fixedLayout(SvpLayoutVpd, -1, comma, {});
    if (first.contains(QLatin1String("[HEADER]")) && upperSuffix.contains(QLatin1String("VP2")))
        return fixedLayout(SvpLayoutVp2, -1, comma, {});
    if (first.contains(QLatin1String("SoundVelocity"))
        && upperSuffix.contains(QLatin1String("ASVP")))
        return fixedLayout(SvpLayoutAsvp, -1, comma, {});
    // The suffix is compared as a whole here, since "ASVP" also contains "SVP".
    if (first.contains(QLatin1String("[POINTS]")) && upperSuffix == QLatin1String("SVP"))
        return fixedLayout(SvpLayoutPoints, -1, comma, {});
    return fixedLayout(SvpLayoutNumericColumns, -1, SvpFileImporter::guessSeparator(lines), {});
}

// The digits standing at index and after it.
int digitRunEnd(const QString &text, int index)
{
    while (index < text.size() && text.at(index).isDigit())
        ++index;
    return index;
}

// Cuts out the digits before the first slash, the middle part and the digits after the second
// slash, so text around the date does no harm.
QDate dateOfLine(const QString &line, int firstSlash, int secondSlash)
{
    int start = firstSlash;
    while (start > 0 && line.at(start - 1).isDigit())
        --start;
    const int end = digitRunEnd(line, secondSlash + 1);
    const QString text = line.mid(start, end - start);
    // One or two digits before the first slash mean a day or month, more mean a year. Day before
    // month is tried first: "04/05/2012" is 4 May, while "03/25/2012" has no month 25 and becomes
    // 25 March in the second try.
    const bool dayOrMonthFirst = firstSlash - start < 3;
    const QString primary
        = dayOrMonthFirst ? QStringLiteral("dd/MM/yyyy") : QStringLiteral("yyyy/MM/dd");
    const QString secondary
        = dayOrMonthFirst ? QStringLiteral("MM/dd/yyyy") : QStringLiteral("yyyy/dd/MM");
    const QDate date = QDate::fromString(text, primary);
    return date.isValid() ? date : QDate::fromString(text, secondary);
}

QTime timeOfLine(const QString &line)
{
    // The line's first colon is taken as the one between hours and minutes, with two digits
    // expected before it. A second colon adds seconds: in "22:42:10" the colons are at 2 and 5,
    // and the 8 characters from 0 are parsed.
    const int firstColon = line.indexOf(QLatin1Char(':'));
    if (firstColon < 2)
        return QTime();
    const int start = firstColon - 2;
    const int secondColon = line.indexOf(QLatin1Char(':'), firstColon + 1);
    if (secondColon >= 0)
        return QTime::fromString(
            line.mid(start, secondColon + 3 - start), QStringLiteral("hh:mm:ss"));
    return QTime::fromString(line.mid(start, firstColon + 3 - start), QStringLiteral("hh:mm"));
}

// Sign, degrees, two-digit minutes and seconds; the sign also for less than 1°.
QString dmsText(double value, bool isLatitude)
{
    int degrees = 0;
    int minutes = 0;
    double seconds = 0.0;
    char hemisphere = '\0';
    Math::degreesToDms(value, isLatitude, degrees, minutes, seconds, hemisphere, 0);
    const int wholeSeconds = static_cast<int>(seconds);
    // A value that comes out as 0:00:00 gets no sign. -0.5 gives "-0:30:00", which parseDms reads
    // back as -0.5.
    const bool negative = (hemisphere == 'S' || hemisphere == 'W')
        && (degrees != 0 || minutes != 0 || wholeSeconds != 0);
    return QStringLiteral("%1%2:%3:%4")
        .arg(negative ? QStringLiteral("-") : QString())
        .arg(degrees)
        .arg(minutes, 2, 10, QLatin1Char('0'))
        .arg(wholeSeconds, 2, 10, QLatin1Char('0'));
}

} // namespace

// Keeps a reference to the profile and fills it in place, so the profile must outlive the
// importer.
SvpFileImporter::SvpFileImporter(SvpProfile &target)
    : m_target(target)
{ }

SvpFileImporter::~SvpFileImporter() = default;

bool SvpFileImporter::importFile(const QString &path)
{
    // Emptied before the file is opened, so a failed import leaves nothing of an earlier one.
    m_target.reset();
    m_furtherSections.clear();
    QStringList lines;
    if (!Util::readTextLines(lines, path))
        return false;
    const QFileInfo info(path);
    // Set before any reader runs, because readSections takes its layout type from the member.
    m_layout = detectLayout(lines, info.suffix());

    bool read = false;
    switch (m_layout.type) {
    case SvpLayoutNumericColumns:
        read = readAutoColumns(lines, m_layout.separator);
        break;
    case SvpLayoutVersion2:
        read = readVersion2(lines, path);
        break;
    case SvpLayoutCollection:
        read = readCollection(path);
        break;
    case SvpLayoutSurveyConfig:
        read = readSurveyConfiguration(path);
        break;
    case SvpLayoutVpd:
    case SvpLayoutVp2:
        read = readSections(lines, path);
        break;
    case SvpLayoutAsvp:
        read = readAsvp(lines, path);
        break;
    case SvpLayoutPoints:
        read = readPoints(lines);
        break;
    default:
        read = readColumns(lines, m_layout);
        break;
    }
    // These layouts yield just samples so far. It has to happen before finishProfile, which falls
    // back to the file's date when the time is still 0. Version 2, sectioned and ASVP files get
    // name and time in their own readers, and stored profiles bring theirs along.
    switch (m_layout.type) {
    case SvpLayoutUnknown:
    case SvpLayoutNumericColumns:
    case SvpLayoutProfileId:
    case SvpLayoutDottedDate:
    case SvpLayoutNow:
    case SvpLayoutCastHeader:
    case SvpLayoutNamedColumns:
        readHeaderInfo(path, lines, m_layout);
        break;
    default:
        break;
    }

    // A reader that returns false skips the clean-up and the file date, yet its samples still
    // count as a successful import below. readPoints relies on this.
    if (read) {
        finishProfile(m_target, path);
        for (SvpProfile &cast : m_furtherSections)
            finishProfile(cast, path);
    }
    return m_target.entryCount() > 0;
}

void SvpFileImporter::finishProfile(SvpProfile &profile, const QString &path) const
{
    profile.cleanUp();
    // A time of 0 means that none was found in the file.
    if (profile.getTime() != 0.0)
        return;
    const QFileInfo info(path);
    const QDateTime created = info.birthTime();
    const QDateTime modified = info.lastModified();
    // A copied file can have a creation date later than its last modification, so the earlier one
    // is used. File systems without a creation date give an invalid one, which leaves the
    // modification date.
    const QDateTime earlier = created.isValid() && created <= modified ? created : modified;
    if (earlier.isValid())
        profile.setTime(static_cast<double>(earlier.toMSecsSinceEpoch()) / 1000.0);
}

SvpLayout SvpFileImporter::detectLayout(const QStringList &lines, const QString &suffix)
{
    SvpLayout layout = layoutOf(lines, suffix);
    // A file shorter than its header is not taken as that layout: a cast header file of 19 lines
    // becomes an unknown layout, since 20 are required. A header length of -1 passes.
    if (lines.size() < layout.headerLines)
        return SvpLayout();
    return layout;
}

SvpLayout SvpFileImporter::detectColumnNames(const QStringList &lines)
{
    SvpLayout layout;
    layout.type = SvpLayoutNamedColumns;
    layout.headerLines = 1;
    layout.separator = guessSeparator(lines);
    if (lines.isEmpty())
        return layout;
    std::vector<std::pair<QString, int>> keywords { { QStringLiteral("depth"), SvpColumnDepth },
        { QStringLiteral("velocity"), SvpColumnVelocity },
        { QStringLiteral("temp"), SvpColumnTemperature },
        { QStringLiteral("salin"), SvpColumnSalinity },
        { QStringLiteral("conduc"), SvpColumnConductivity },
        { QStringLiteral("density"), SvpColumnDensity },
        { QStringLiteral("pressure"), SvpColumnPressure } };
    for (const QString &field : lines.first().split(layout.separator)) {
        // The list's order decides when a field contains several keywords: "Temperature at depth"
        // counts as depth while that keyword is still free.
        const auto keyword = std::find_if(keywords.begin(), keywords.end(),
            [&field](const auto &k) { return field.contains(k.first, Qt::CaseInsensitive); });
        if (keyword == keywords.end()) {
            layout.roles.push_back(SvpColumnIgnore);
        } else {
            layout.roles.push_back(keyword->second);
            // Each keyword is used once. "Depth,Velocity,Temp,Velocity" gives depth, velocity,
            // temperature and, for the second velocity column, ignore.
            keywords.erase(keyword);
        }
    }
    return layout;
}

QChar SvpFileImporter::guessSeparator(const QStringList &lines)
{
    return Util::guessSeparator(lines, 20, false);
}

void SvpFileImporter::appendDownGoing(double depth, double velocity)
{
    const auto &entries = m_target.getEntries();
    // Keeps just samples deeper than the last one kept, which drops repeated depths and the way
    // back up: 0, 5, 10, 10, 7, 12 becomes 0, 5, 10, 12. The first sample is taken at any depth.
    if (entries.empty() || depth > entries.back().depth)
        m_target.addEntry(SvpEntry(depth, velocity, 0.0));
}

bool SvpFileImporter::readColumns(const QStringList &lines, const SvpLayout &layout)
{
    const QChar blank = QLatin1Char(' ');
    const int roleCount = static_cast<int>(layout.roles.size());
    // max() turns the -1 of layouts without a fixed header into 0.
    for (int i = std::max(layout.headerLines, 0); i < lines.size(); ++i) {
        // Trimming matters when the blank is the separator: writeSvpVersion2 pads the depth to 7
        // characters, and the leading blanks would otherwise become empty fields that shift the
        // columns.
        QString line = lines.at(i).trimmed();
        if (layout.separator != blank)
            line.remove(blank);
        const QStringList fields = line.split(layout.separator);
        // Too few fields for the roles, as in remarks or blank lines; surplus fields are ignored.
        if (fields.size() < roleCount)
            continue;
        double depth = 0.0;
        double velocity = 1500.0;
        for (int column = 0; column < roleCount; ++column) {
            if (layout.roles[size_t(column)] == SvpColumnDepth)
                depth = fields.at(column).toDouble();
            else if (layout.roles[size_t(column)] == SvpColumnVelocity)
                velocity = fields.at(column).toDouble();
        }
        // Text that is not a number reads as 0, and a velocity of 0 is refused, so a stray text
        // line with enough fields does not become a sample.
        if (roleCount > 0 && !plausible(depth, velocity))
            continue;
        appendDownGoing(depth, velocity);
    }
    return true;
}

// Picks the columns by their numbers. Velocity is the column with the smallest spread whose mean
// lies between the velocity limits; depth is the one with the largest spread and a positive mean
// among the others. For 100 rows with depth 1 to 100, velocity 1480 to 1500 and temperature 8 to
// 12, the spreads are 0.99, 0.20 and 0.04: temperature comes first but its mean is too low, so
// velocity is taken, and depth is found from the other end.
bool SvpFileImporter::readAutoColumns(const QStringList &lines, QChar separator)
{
    const bool plainSeparator = separator == QLatin1Char(' ') || separator == QLatin1Char('\t');
    std::vector<std::vector<double>> rows;
    int positionCount = 0;
    for (const QString &original : lines) {
        // simplified() turns tabs into blanks, which would destroy a tab separator; for blank and
        // tab the line is just trimmed at its ends.
        QString line = plainSeparator ? original.trimmed() : original.simplified();
        if (!plainSeparator)
            line.remove(QLatin1Char(' '));
        const QStringList fields = line.split(separator);
        positionCount = std::max(positionCount, static_cast<int>(fields.size()));
        std::vector<double> numbers;
        for (const QString &field : fields) {
            bool ok = false;
            const double value = field.toDouble(&ok);
            // Fields that are not numbers are dropped, so a position counts the numbers of a row
            // rather than the columns of the file: "A;5.0;1480" gives 5.0 at position 0 and 1480
            // at position 1. Empty fields between repeated blanks vanish the same way.
            if (ok)
                numbers.push_back(value);
        }
        if (numbers.size() >= 2)
            rows.push_back(std::move(numbers));
    }
    if (positionCount == 0)
        return false;

    struct Statistics
    {
        double minimum = 0.0;
        double maximum = 0.0;
        double sum = 0.0;
        int count = 0;
        // The range divided by the number of values, not a standard deviation. An empty column
        // gives 0 and sorts to the front, so both searches below test the count.
        double spread() const { return count == 0 ? 0.0 : (maximum - minimum) / count; }
        double mean() const { return count == 0 ? 0.0 : sum / count; }
    };
    std::vector<Statistics> statistics(static_cast<size_t>(positionCount));
    for (const auto &row : rows) {
        for (size_t p = 0; p < std::min(row.size(), statistics.size()); ++p) {
            const double value = row[p];
            // Zeros are left out of the statistics so that they do not pull down a column's mean
            // or minimum. The row itself keeps them, and a sample at depth 0 can still be
            // imported.
            if (value == 0.0)
                continue;
            Statistics &s = statistics[p];
            if (s.count == 0) {
                s.minimum = s.maximum = value;
            } else {
                s.minimum = std::min(s.minimum, value);
                s.maximum = std::max(s.maximum, value);
            }
            s.sum += value;
            ++s.count;
        }
    }
    std::vector<size_t> order(statistics.size());
    std::iota(order.begin(), order.end(), size_t(0));
    // Stable, so that columns with equal spread keep their order from left to right and the choice
    // is repeatable.
    std::stable_sort(order.begin(), order.end(), [&statistics](size_t a, size_t b) {
        return statistics[a].spread() < statistics[b].spread();
    });

    const auto velocityAt = std::find_if(order.begin(), order.end(), [&statistics](size_t p) {
        const Statistics &s = statistics[p];
        return s.count > 0 && s.mean() > MinVelocity && s.mean() < MaxVelocity;
    });
    if (velocityAt == order.end())
        return false;
    const size_t velocityPosition = *velocityAt;
    // Runs through the same order backwards, from the largest spread down.
    const auto depthAt = std::find_if(order.rbegin(), order.rend(), [&](size_t p) {
        return p != velocityPosition && statistics[p].count != 0 && statistics[p].mean() > 0.0;
    });
    if (depthAt == order.rend())
        return false;
    const size_t depthPosition = *depthAt;

    for (const auto &row : rows) {
        // Rows can be shorter than the widest one; this guards the two index accesses below.
        if (row.size() <= std::max(depthPosition, velocityPosition))
            continue;
        const double depth = row[depthPosition];
        const double velocity = row[velocityPosition];
        if (plausible(depth, velocity))
            appendDownGoing(depth, velocity);
    }
    return m_target.entryCount() > 0;
}

void SvpFileImporter::setNameFromFile(const QString &path)
{
    // Everything up to the last dot: "cast.01.svp" gives "cast.01". A file name with nothing
    // before its dot leaves the profile's name as it was.
    const QString name = QFileInfo(path).completeBaseName();
    if (!name.isEmpty())
        m_target.setName(name);
}

bool SvpFileImporter::readHeaderInfo(
    const QString &path, const QStringList &lines, const SvpLayout &layout)
{
    setNameFromFile(path);
    if (layout.type == SvpLayoutProfileId) {
        readProfileIdHeader(lines);
        return true;
    }
    const double time = findDateTimeInLines(lines);
    // Without a date in the lines the time stays 0, and finishProfile fills in the file's date.
    if (time != 0.0)
        m_target.setTime(time);
    return true;
}

void SvpFileImporter::readProfileIdHeader(const QStringList &lines)
{
    bool hasTime = false;
    bool hasLatitude = false;
    bool hasLongitude = false;
    double latitude = 0.0;
    double longitude = 0.0;
    for (const QString &line : lines) {
        if (hasTime && hasLatitude && hasLongitude)
            break;
        if (line.contains(QLatin1String("Date Time"))) {
            // Cut at the first colon, which ends the label, because the time behind it contains
            // colons too.
            const QString text = line.mid(line.indexOf(QLatin1Char(':')) + 1).trimmed();
            const QDateTime read
                = Util::parseUtcDateTime(text, QStringLiteral("yyyy-MMM-dd hh:mm:ss"));
            if (read.isValid()) {
                m_target.setTime(utcSeconds(read.date(), read.time()));
                hasTime = true;
            }
            continue;
        }
        const bool isLatitude = line.contains(QLatin1String("Latitude"));
        if (!isLatitude && !line.contains(QLatin1String("Longitude")))
            continue;
        const QStringList parts = line.split(QLatin1Char(':'));
        if (parts.size() != 2)
            continue;
        const QStringList pieces = parts.at(1).trimmed().split(QLatin1Char(';'));
        if (pieces.size() != 3)
            continue;
        // Degrees, minutes and seconds are separated by semicolons. "52;10;31N" gives 52 + 10/60 +
        // 31/3600 = 52.1753; left(2) keeps the whole seconds and leaves off decimals and the
        // hemisphere letter.
        double value = pieces.at(0).toDouble() + pieces.at(1).toDouble() / 60.0
            + pieces.at(2).left(2).toDouble() / 3600.0;
        if (parts.at(1).contains(QLatin1Char('S')) || parts.at(1).contains(QLatin1Char('W')))
            value = -value;
        if (isLatitude) {
            latitude = value;
            hasLatitude = true;
        } else {
            longitude = value;
            hasLongitude = true;
        }
    }
    // A single coordinate is discarded, as a position needs both. The x value is the longitude and
    // y the latitude.
    if (hasLatitude && hasLongitude) {
        m_target.setPosition(longitude, latitude, 0.0);
        m_target.setPosIsWgs84(true);
    }
}

double SvpFileImporter::findDateTimeInLines(const QStringList &lines)
{
    // Runs from the last line upwards, so the latest stamp in the file wins and long data parts
    // are searched first.
    for (int i = lines.size() - 1; i >= 0; --i) {
        const QString &line = lines.at(i);
        // A candidate line has a colon for the time and exactly two slashes for the date.
        if (!line.contains(QLatin1Char(':')) || line.count(QLatin1Char('/')) != 2)
            continue;
        const int firstSlash = line.indexOf(QLatin1Char('/'));
        if (firstSlash < 2)
            continue;
        const int secondSlash = line.indexOf(QLatin1Char('/'), firstSlash + 1);
        const QDate date = dateOfLine(line, firstSlash, secondSlash);
        const QTime time = timeOfLine(line);
        if (date.isValid() && time.isValid())
            return utcSeconds(date, time);
    }
    // Means "none found"; callers test for 0 before they set the time.
    return 0.0;
}

// Accepts degrees with optional minutes and seconds, missing parts counting as 0: "52:10:31" gives
// 52.1753.
double SvpFileImporter::parseDms(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    const auto part = [&parts](int i) { return i < parts.size() ? parts.at(i).toDouble() : 0.0; };
    const double degrees = part(0);
    // Minutes and seconds enlarge the amount, so the sign is taken off first and put back last.
    // "-4:05:00" gives -(4 + 5/60) = -4.0833; adding to -4 directly would give -3.9167.
    const double value = std::fabs(degrees) + part(1) / 60.0 + part(2) / 3600.0;
    // "-0" degrees carry the sign of a coordinate between -1° and 0°.
    const bool negative = degrees < 0.0
        || (!parts.isEmpty() && parts.first().trimmed().startsWith(QLatin1Char('-')));
    return negative ? -value : value;
}

bool SvpFileImporter::readVersion2(const QStringList &lines, const QString &path)
{
    const QChar separator = guessSeparator(lines);
    // The second line names the file: sections are looked for behind it.
    std::vector<int> sections;
    for (int row = 2; row < lines.size(); ++row)
        if (isSectionLine(lines.at(row)))
            sections.push_back(row);
    // With at most one section the file is a single cast behind three header lines. Several
    // sections are cut apart and read one by one below.
    if (sections.size() < 2) {
        readColumns(lines,
            fixedLayout(SvpLayoutVersion2, 3, separator, { SvpColumnDepth, SvpColumnVelocity }));
        setNameFromFile(path);
        if (!sections.empty()) {
            readSectionLine(lines.at(sections.front()));
            return true;
        }
        // No line starts with the word, so one that contains it anywhere is tried; readSectionLine
        // leaves the profile alone if the line has fewer than five fields.
        const auto section = std::find_if(lines.begin(), lines.end(),
            [](const QString &line) { return line.toUpper().contains(QLatin1String("SECTION")); });
        if (section != lines.end())
            readSectionLine(*section);
        return true;
    }
    // No header lines here, because each slice begins behind its section line.
    const SvpLayout data
        = fixedLayout(SvpLayoutVersion2, 0, separator, { SvpColumnDepth, SvpColumnVelocity });
    for (size_t k = 0; k < sections.size(); ++k) {
        const int first = sections[k] + 1;
        // A section ends before the next section line, the last one at the end of the file.
        // Sections at rows 2 and 50 of 120 give rows 3 to 49 and 51 to 119.
        const int end = k + 1 < sections.size() ? sections[k + 1] : int(lines.size());
        SvpProfile cast;
        // Each cast needs a profile of its own: appendDownGoing compares with the last depth kept,
        // and in a shared profile the shallow samples of the second cast would be dropped.
        SvpFileImporter reader(cast);
        reader.readColumns(lines.mid(first, end - first), data);
        reader.setNameFromFile(path);
        // The first cast keeps the plain file name, the second gets " #2" and so on.
        if (k > 0)
            cast.setName(cast.getName() + QStringLiteral(" #") + QString::number(k + 1));
        reader.readSectionLine(lines.at(sections[k]));
        if (k == 0)
            m_target = cast;
        else
            m_furtherSections.push_back(cast);
    }
    return true;
}

bool SvpFileImporter::readSectionLine(const QString &line)
{
    // "Section 2012-081 22:42:00 52:10:31 -4:05:00", possibly followed by a comment.
    const QStringList fields = whitespaceFields(line);
    if (fields.size() < 5)
        return false;
    const QStringList date = fields.at(1).split(QLatin1Char('-'), Qt::SkipEmptyParts);
    const QStringList time = fields.at(2).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    QDate day;
    // Two parts are year and day of the year, counted from 1: "2012-081" is 1 January plus 80
    // days, 21 March 2012. Three parts are year, month and day.
    if (date.size() == 2)
        day = QDate(truncated(date.at(0)), 1, 1).addDays(truncated(date.at(1)) - 1);
    else if (date.size() == 3)
        day = QDate(truncated(date.at(0)), truncated(date.at(1)), truncated(date.at(2)));
    if (time.size() > 1) {
        const QTime clock(truncated(time.at(0)), truncated(time.at(1)),
            time.size() > 2 ? truncated(time.at(2)) : 0);
        // An unreadable date or time leaves the profile's time untouched, while the position is
        // still taken from the line.
        if (day.isValid() && clock.isValid())
            m_target.setTime(utcSeconds(day, clock));
    }
    double latitude = 0.0;
    double longitude = 0.0;
    // The latitude field decides for both: with a colon they are read as degrees, minutes and
    // seconds, without one as decimal degrees.
    if (!fields.at(3).contains(QLatin1Char(':'))) {
        latitude = fields.at(3).toDouble();
        longitude = fields.at(4).toDouble();
    } else {
        latitude = parseDms(fields.at(3));
        longitude = parseDms(fields.at(4));
    }
    m_target.setPosition(longitude, latitude, 0.0);
    m_target.setPosIsWgs84(true);
    return true;
}

bool SvpFileImporter::readSections(const QStringList &lines, const QString &path)
{
    // Both hold the row behind their marker, -1 when there is none. They are found in a pass of
    // their own, since the second loop needs them from its first row; of a repeated marker the
    // last one counts.
    int dataStart = -1;
    int columnStart = -1;
    for (int row = 0; row < lines.size(); ++row) {
        const QString upper = lines.at(row).toUpper();
        if (upper.contains(QLatin1String("[DATA]")))
            dataStart = row + 1;
        if (upper.contains(QLatin1String("[COLUMNS]")))
            columnStart = row + 1;
    }
    QStringList columnLines;
    QStringList dataLines;
    for (int row = 0; row < lines.size(); ++row) {
        const QString &line = lines.at(row);
        const bool marker = row + 1 == dataStart || row + 1 == columnStart;
        // Tested first, so everything from the data start on is data and column descriptions count
        // just ahead of it.
        if (dataStart >= 0 && row >= dataStart)
            dataLines.append(line);
        else if (!marker && columnStart >= 0 && row >= columnStart && line.size() > 1)
            columnLines.append(line);
        if (line.contains(QLatin1String("DataStartTime"))
            || line.contains(QLatin1String("Time_Stamp"))) {
            const double time = findDateTimeInLines(QStringList { line });
            if (time != 0.0)
                m_target.setTime(time);
        }
        const bool isLatitude = line.contains(QLatin1String("Latitude"));
        if (isLatitude || line.contains(QLatin1String("Longitude"))) {
            const QStringList parts = line.split(QLatin1Char('='));
            if (parts.size() == 2) {
                const double value = parts.at(1).toDouble();
                // Latitude and longitude stand on separate lines, so each one is set with the
                // other coordinates read back from the profile.
                if (isLatitude)
                    m_target.setPosition(m_target.getX(), value, m_target.getZ());
                else
                    m_target.setPosition(value, m_target.getY(), m_target.getZ());
                m_target.setPosIsWgs84(true);
            }
        }
    }
    if (!columnLines.isEmpty() && !dataLines.isEmpty()) {
        SvpLayout layout = fixedLayout(m_layout.type, 0, QLatin1Char('\t'), {});
        // Each description line gives the role of one data column, in order. Unknown columns need
        // a place holder to keep later roles in position, whereas a line with COUNT describes no
        // column and must add none.
        for (const QString &column : columnLines) {
            const QString upper = column.toUpper();
            if (upper.contains(QLatin1String("SOUND VELOCITY")))
                layout.roles.push_back(SvpColumnVelocity);
            else if (upper.contains(QLatin1String("DEPTH")))
                layout.roles.push_back(SvpColumnDepth);
            else if (!upper.contains(QLatin1String("COUNT")))
                layout.roles.push_back(SvpColumnIgnore);
        }
        readColumns(dataLines, layout);
    }
    setNameFromFile(path);
    return m_target.entryCount() > 0;
}

bool SvpFileImporter::readAsvp(const QStringList &lines, const QString &path)
{
    bool header = false;
    for (const QString &line : lines) {
        if (!line.toUpper().contains(QLatin1String("SOUNDVELOCITY"))) {
            const QStringList fields = whitespaceFields(line);
            // Sample lines have exactly two fields, depth and velocity. They are added in file
            // order, without the down-going filter of readColumns.
            if (fields.size() != 2)
                continue;
            const double velocity = fields.at(1).toDouble();
            if (velocity > MinVelocity && velocity < MaxVelocity)
                m_target.addEntry(SvpEntry(fields.at(0).toDouble(), velocity, 0.0));
            continue;
        }
        header = true;
        QString text = line;
        text.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
        const QStringList fields = whitespaceFields(text);
        // The fields used are 2 to 5: name suffix, time stamp, latitude and longitude. A header
        // line with 10 fields or fewer still counts as header but supplies none of them.
        if (fields.size() <= 10)
            continue;
        m_target.setName(QFileInfo(path).completeBaseName() + QLatin1Char('[') + fields.at(2)
            + QLatin1Char(']'));
        const QString &stamp = fields.at(3);
        // A stamp of 14 characters includes seconds, as in "20120321224200"; any other length is
        // tried without them, as in "201203212242".
        const QDateTime time = Util::parseUtcDateTime(stamp,
            stamp.size() == 14 ? QStringLiteral("yyyyMMddhhmmss") : QStringLiteral("yyyyMMddhhmm"));
        if (time.isValid())
            m_target.setTime(utcSeconds(time.date(), time.time()));
        const QString noValue = QStringLiteral("999");
        // "999" in either field marks a missing coordinate and leaves the position unset.
        if (fields.at(4) != noValue && fields.at(5) != noValue) {
            m_target.setPosition(fields.at(5).toDouble(), fields.at(4).toDouble(), 0.0);
            m_target.setPosIsWgs84(true);
        }
    }
    return header;
}

bool SvpFileImporter::readPoints(const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("Point")))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        // Without an equals sign indexOf gives -1 and the text is taken from position 0, the whole
        // line.
        const QStringList fields = line.mid(equals + 1).simplified().split(QLatin1Char(','));
        // The file holds heights, so the sign is turned: "-12.5,1480" becomes a depth of 12.5.
        if (fields.size() >= 2)
            m_target.addEntry(SvpEntry(-fields.at(0).toDouble(), fields.at(1).toDouble(), 0.0));
    }
    // Heights rather than a cast: taken as they stand, without clean-up or file time.
    return false;
}

bool SvpFileImporter::readCollection(const QString &path)
{
    SvpProfileCollection collection;
    if (!collection.loadFromFile(path) || collection.count() == 0)
        return false;
    // Of several stored profiles the last one is taken, along with its own name and time.
    m_target = collection.getProfiles().back();
    return true;
}

bool SvpFileImporter::readSurveyConfiguration(const QString &path)
{
    SurveyConfiguration configuration;
    if (!configuration.loadFromFile(path) || configuration.svpProfiles.count() == 0)
        return false;
    m_target = configuration.svpProfiles.getProfiles().back();
    // Unlike a profile from a collection, this one is renamed after its file.
    m_target.setName(QFileInfo(path).completeBaseName());
    return true;
}

bool SvpFileImporter::writeSvpVersion2(const QString &path) const
{
    QStringList lines { QStringLiteral("[SVP_VERSION_2]"), QFileInfo(path).fileName() };
    // Beyond about 3 million years the milliseconds leave the 64-bit range.
    const double time = std::fabs(m_target.getTime()) < 1e14 ? m_target.getTime() : 0.0;
    const QDateTime stamp
        = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(std::llround(time * 1000.0)), Qt::UTC);
    // A position that is not WGS84 cannot be given in degrees, so zeros are written in its place.
    const bool geographic = m_target.isPosWgs84();
    // Keeps the field order that readSectionLine expects: year and day of the year, time,
    // latitude, longitude. The day is not padded, which does not matter as it is read as a number.
    lines.append(QStringLiteral("Section %1-%2 %3 %4 %5")
                     .arg(stamp.date().year())
                     .arg(stamp.date().dayOfYear())
                     .arg(stamp.time().toString(QStringLiteral("hh:mm:ss")))
                     .arg(dmsText(geographic ? m_target.getY() : 0.0, true))
                     .arg(dmsText(geographic ? m_target.getX() : 0.0, false)));
    for (const SvpEntry &entry : m_target.getEntries()) {
        lines.append(QString::asprintf("%7.2f %.2f", entry.depth, entry.velocity));
    }
    return Util::writeTextLines(path, lines);
}

} // namespace Tvl::SurveyConfig
