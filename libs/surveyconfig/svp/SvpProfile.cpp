/*
 * Holds one sound-velocity profile as a list of samples (depth, velocity, temperature) with an id,
 * a name, a time in seconds and a position, and fills, cleans, reshapes, queries and stores it.
 * Samples arrive through readXml, readCommaFile or setConstantVelocity and stay in the order they
 * were added until a sorting call. The velocity lookup, the resampling built on it and the two
 * extend methods take the list as ascending by depth, so cleanUp or sortByDepth belongs before
 * them. truncateAtMaxDepth instead needs the recorded order and belongs before any sorting. Both
 * readers and setConstantVelocity start with reset, which discards the id, name, time and position
 * too.
 */
#include "surveyconfig/svp/SvpProfile.h"

#include "math/Point3D.h"
#include "math/ScalarMath.h"
#include "surveyconfig/ConfigXml.h"
#include "util/TextFiles.h"
#include "util/TimeConversion.h"

#include <QDateTime>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace Tvl::SurveyConfig {

namespace {

// These three bounds are exclusive: a sample at depth 15000 or with velocity 1200 counts as
// invalid.
const double maxValidDepth = 15000.0;
const double minValidVelocity = 1200.0;
const double maxValidVelocity = 2200.0;

// Orders NaN depths after every number, so that sorting stays a strict weak
// ordering on raw imports; the invalid-sample pass removes them afterwards.
bool depthLess(const SvpEntry &a, const SvpEntry &b)
{
    if (std::isnan(a.depth))
        return false;
    if (std::isnan(b.depth))
        return true;
    return a.depth < b.depth;
}

QString attributeText(const QXmlStreamReader &reader, const char *name)
{
    return reader.attributes().value(QLatin1String(name)).toString();
}

double attributeNumber(const QXmlStreamReader &reader, const char *name)
{
    return Xml::toDouble(attributeText(reader, name));
}

// Nothing for a time beyond 64-bit milliseconds, which a profile file may hold.
std::optional<int64_t> wholeMilliseconds(double seconds)
{
    // The half rounds to the nearest millisecond: 1.2346 s becomes 1235.1 before the conversion to
    // an integer.
    return Math::checkedInteger<int64_t>(seconds * 1000.0 + 0.5);
}

// Two-digit years of cast files mean this century's and the last's decades
// since 1970, not the 1900s that the date parser gives them.
QDate castDate(const QString &text)
{
    QDate date = QDate::fromString(text, QStringLiteral("MM/dd/yy"));
    if (date.isValid()) {
        // The parser reads "03/15/24" as 1924, which becomes 2024, while "03/15/85" stays 1985.
        if (date.year() < 1970)
            date = date.addYears(100);
        return date;
    }
    // A four-digit year does not fit the first pattern and is parsed here. Text that fits neither
    // gives an invalid date, which readCommaFile takes as no date.
    return QDate::fromString(text, QStringLiteral("MM/dd/yyyy"));
}

} // namespace

SvpProfile::SvpProfile()
    : ConfigBase(0, QStringLiteral("Sound Velocity Profile"))
{ }

void SvpProfile::reset()
{
    *this = SvpProfile();
}

QString SvpProfile::getTypeName() const
{
    return QStringLiteral("SoundVelocityProfile");
}

void SvpProfile::setTimeNow()
{
    m_time = Util::currentTimeSeconds();
}

void SvpProfile::setPosition(double x, double y, double z)
{
    m_x = x;
    m_y = y;
    m_z = z;
}

Math::Point3D SvpProfile::getPosition() const
{
    return Math::Point3D(m_x, m_y, m_z);
}

void SvpProfile::setNameFromFile(const QString &filePath)
{
    // Cuts the folder and the last suffix only, so "cast.12.svp" gives "cast.12".
    m_name = QFileInfo(filePath).completeBaseName();
}

// Walks neighbouring pairs until one encloses the depth and interpolates between them. With 1500
// at depth 10 and 1510 at depth 20, depth 15 gives 1505. Outside the sampled range the nearest
// end's velocity holds: 1500 at depth 5, 1510 at depth 30. An empty profile gives 0.
double SvpProfile::getVelocityAtDepth(double depth) const
{
    if (m_entries.empty())
        return 0.0;
    if (depth <= m_entries.front().depth)
        return m_entries.front().velocity;
    for (size_t i = 1; i < m_entries.size(); ++i) {
        const SvpEntry &upper = m_entries[i - 1];
        const SvpEntry &lower = m_entries[i];
        if (upper.depth <= depth && depth <= lower.depth)
            return Math::interpolateLinear(
                upper.depth, lower.depth, upper.velocity, lower.velocity, depth, true);
    }
    return m_entries.back().velocity;
}

// An empty profile returns the start values, so the low end is greater than the high end; callers
// can recognise it by that.
std::pair<double, double> SvpProfile::getVelocityRange() const
{
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    for (const SvpEntry &e : m_entries) {
        low = std::min(low, e.velocity);
        high = std::max(high, e.velocity);
    }
    return { low, high };
}

std::pair<double, double> SvpProfile::getDepthRange() const
{
    // NaN depths fail both comparisons and leave the range untouched.
    double low = std::numeric_limits<double>::max();
    double high = -std::numeric_limits<double>::max();
    for (const SvpEntry &e : m_entries) {
        low = std::min(low, e.depth);
        high = std::max(high, e.depth);
    }
    return { low, high };
}

// Each sample counts the same whatever the spacing in depth: 1500, 1500 and 1530 give 1510 even if
// the last lies far deeper.
double SvpProfile::getMeanVelocity() const
{
    if (m_entries.empty())
        return 0.0;
    double sum = 0.0;
    for (const SvpEntry &e : m_entries)
        sum += e.velocity;
    return sum / static_cast<double>(m_entries.size());
}

void SvpProfile::cleanUp()
{
    sortAndRemoveDuplicateDepths();
    removeInvalidSamples();
}

void SvpProfile::sortByDepth()
{
    // The stable sort keeps samples of equal depth in their earlier order, which decides the one
    // that survives duplicate removal.
    std::stable_sort(m_entries.begin(), m_entries.end(), depthLess);
}

void SvpProfile::sortAndRemoveDuplicateDepths()
{
    sortByDepth();
    if (m_entries.size() < 2)
        return;
    // Unique compares neighbours only, hence the sort before it. The first sample of each depth
    // stays: depths 5, 3, 5 become 3 and the 5 that was added first.
    const auto last = std::unique(m_entries.begin(), m_entries.end(),
        [](const SvpEntry &a, const SvpEntry &b) { return a.depth == b.depth; });
    m_entries.erase(last, m_entries.end());
}

void SvpProfile::removeInvalidSamples()
{
    const auto invalid = [](const SvpEntry &e) {
        const bool depthOk = e.depth < maxValidDepth;
        const bool velocityOk = e.velocity > minValidVelocity && e.velocity < maxValidVelocity;
        // Written as a negated "all is well" so that NaN, which fails every comparison, counts as
        // invalid.
        return !(depthOk && velocityOk);
    };
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), invalid), m_entries.end());
}

// Repeats the first sample's velocity and temperature at depth 0. Returns false and changes
// nothing with fewer than two samples or when the first already lies at or above the surface.
bool SvpProfile::extendToSurface()
{
    if (m_entries.size() < 2 || !(m_entries.front().depth > 0.0))
        return false;
    const SvpEntry first = m_entries.front();
    m_entries.insert(m_entries.begin(), SvpEntry(0.0, first.velocity, first.temperature));
    return true;
}

void SvpProfile::extendToDepth()
{
    if (m_entries.empty())
        return;
    // A copy, because emplace_back may reallocate the list and would leave a reference dangling.
    const SvpEntry last = m_entries.back();
    const double standardDepths[] = { 100.0, 500.0, 1000.0, 5000.0, 10000.0, 15000.0 };
    for (double depth : standardDepths) {
        // Only depths below the last sample are added, which keeps the order ascending: a profile
        // ending at 700 gains 1000, 5000, 10000 and 15000.
        if (depth > last.depth)
            m_entries.emplace_back(depth, last.velocity, last.temperature);
    }
}

// Tilts the profile about its middle: the shift runs linearly from minus half the adjustment at
// the first depth to plus half at the end depth. With depths 0 to 100 and an adjustment of 4,
// depth 0 changes by -2, depth 50 by 0 and depth 100 by +2. The samples are left sorted.
void SvpProfile::adjustVelocities(double adjustment, double limitDepth)
{
    if (m_entries.empty())
        return;
    sortByDepth();
    const double first = m_entries.front().depth;
    const double last = m_entries.back().depth;
    // Zero stands for no limit, so the tilt spans the whole profile.
    if (limitDepth == 0.0)
        limitDepth = last;
    const double top = -adjustment / 2.0;
    const double bottom = adjustment / 2.0;
    // A negative adjustment turns the range round; clamping needs it ordered.
    const double low = std::min(top, bottom);
    const double high = std::max(top, bottom);
    const double endDepth = std::min(last, limitDepth);
    for (SvpEntry &e : m_entries) {
        const double shift = Math::interpolateLinear(first, endDepth, top, bottom, e.depth, true);
        // Samples below the end depth get no more than half the adjustment: with a limit of 50,
        // depth 100 still changes by +2.
        e.velocity += std::clamp(shift, low, high);
    }
}

void SvpProfile::setConstantVelocity(double velocity)
{
    reset();
    m_entries.emplace_back(0.0, velocity, 0.0);
    m_entries.emplace_back(100.0, velocity, 0.0);
}

void SvpProfile::setDefaultProfile()
{
    setConstantVelocity(1500.0);
    // Must come after setConstantVelocity, whose reset clears the time.
    setTimeNow();
}

void SvpProfile::removeSamplesAt(const std::vector<int> &indices)
{
    // A set removes each index once: a repeated index must not take the entry
    // that moved into its place.
    const std::set<int> unique(indices.begin(), indices.end());
    // Erasing from the highest index down keeps the lower indices valid: for 1 and 3, entry 3 goes
    // first and entry 1 has not moved. Indices outside the list are skipped.
    for (auto it = unique.rbegin(); it != unique.rend(); ++it) {
        if (*it >= 0 && *it < entryCount())
            m_entries.erase(m_entries.begin() + *it);
    }
}

// Drops what follows the first deepest sample, such as the up-going part of a cast: depths 0, 10,
// 20, 15, 5 become 0, 10, 20. Returns true only if something was removed. Sorting beforehand would
// mix the up-going samples into the rest.
bool SvpProfile::truncateAtMaxDepth()
{
    if (m_entries.empty())
        return false;
    const double maxDepth = getDepthRange().second;
    const auto deepest = std::find_if(m_entries.begin(), m_entries.end(),
        [maxDepth](const SvpEntry &e) { return e.depth == maxDepth; });
    // No sample matches when all depths are NaN, since the range then keeps its start value.
    if (deepest == m_entries.end() || deepest + 1 == m_entries.end())
        return false;
    m_entries.erase(deepest + 1, m_entries.end());
    return true;
}

// The set supplies ascending depths without repeats, so the result is sorted. Temperatures are not
// interpolated but set to 0.
SvpProfile SvpProfile::resampledAt(const std::set<double> &depths) const
{
    SvpProfile result;
    result.m_posIsWgs84 = m_posIsWgs84;
    result.m_id = m_id;
    result.m_name = m_name;
    result.m_time = m_time;
    result.m_selected = m_selected;
    result.setPosition(m_x, m_y, m_z);
    result.m_entries.reserve(depths.size());
    for (double depth : depths)
        result.m_entries.emplace_back(depth, getVelocityAtDepth(depth), 0.0);
    return result;
}

// Compares values exactly and in order, so the same samples in another order are unequal, as is
// anything holding a NaN.
bool SvpProfile::samplesEqual(const SvpProfile &other) const
{
    if (m_entries.size() != other.m_entries.size())
        return false;
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const SvpEntry &a = m_entries[i];
        const SvpEntry &b = other.m_entries[i];
        if (a.depth != b.depth || a.velocity != b.velocity || a.temperature != b.temperature)
            return false;
    }
    return true;
}

bool SvpProfile::operator==(const SvpProfile &other) const
{
    // Times are compared in whole milliseconds, matching the three decimals that writeXml stores.
    return m_id == other.m_id && m_name == other.m_name && m_selected == other.m_selected
        && wholeMilliseconds(m_time) == wholeMilliseconds(other.m_time) && m_x == other.m_x
        && m_y == other.m_y && m_z == other.m_z && m_posIsWgs84 == other.m_posIsWgs84
        && samplesEqual(other);
}

// Element and attribute names must match those that readXml looks for.
void SvpProfile::writeXml(QXmlStreamWriter &writer) const
{
    writeXmlStart(writer);
    writer.writeStartElement(QStringLiteral("Position"));
    writer.writeAttribute(QStringLiteral("X"), Xml::fixedText(m_x, 10));
    writer.writeAttribute(QStringLiteral("Y"), Xml::fixedText(m_y, 10));
    writer.writeAttribute(QStringLiteral("Z"), Xml::fixedText(m_z, 3));
    writer.writeEndElement();
    writer.writeTextElement(QStringLiteral("Time"), Xml::fixedText(m_time, 3));
    writer.writeTextElement(QStringLiteral("Selected"), Xml::wordText(m_selected));
    writer.writeTextElement(QStringLiteral("PosIsWgs84"), Xml::wordText(m_posIsWgs84));
    writer.writeStartElement(QStringLiteral("Entries"));
    for (const SvpEntry &e : m_entries) {
        writer.writeStartElement(QStringLiteral("Entry"));
        writer.writeAttribute(QStringLiteral("Depth"), Xml::fixedText(e.depth, 3));
        writer.writeAttribute(QStringLiteral("Speed"), Xml::fixedText(e.velocity, 3));
        writer.writeAttribute(QStringLiteral("Temp"), Xml::fixedText(e.temperature, 3));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    // Closes the profile element opened by writeXmlStart.
    writer.writeEndElement();
}

// Expects the reader on the profile's start element. The reset comes first, so a wrong element
// returns false with an empty profile, and elements absent from the file keep their defaults.
// Samples are appended in file order, unsorted.
bool SvpProfile::readXml(QXmlStreamReader &reader)
{
    reset();
    const QString ownName = getTypeName();
    if (!Xml::isStartOf(reader, ownName))
        return false;
    setId(Xml::toInt(attributeText(reader, "ID")));
    m_name = attributeText(reader, "Name");
    // The id has to be set by now: a nameless profile with id 7 becomes "Profile 7".
    if (m_name.isEmpty())
        m_name = QStringLiteral("Profile ") + QString::number(m_id);
    // Unknown elements are walked into, so their children count as well.
    while (Xml::readNextWithin(reader, ownName)) {
        if (!reader.isStartElement())
            continue;
        const auto child = reader.name();
        if (child == QLatin1String("Time"))
            m_time = Xml::toDouble(Xml::elementText(reader));
        else if (child == QLatin1String("Selected"))
            m_selected = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("PosIsWgs84"))
            m_posIsWgs84 = Xml::wordToBool(Xml::elementText(reader));
        else if (child == QLatin1String("Position"))
            setPosition(attributeNumber(reader, "X"), attributeNumber(reader, "Y"),
                attributeNumber(reader, "Z"));
        else if (child == QLatin1String("Entry"))
            m_entries.emplace_back(attributeNumber(reader, "Depth"),
                attributeNumber(reader, "Speed"), attributeNumber(reader, "Temp"));
    }
    return true;
}

// Expects date, time, velocity, depth and temperature on each line, so
// "03/15/24,10:20:30,1500.5,12,8.4" gives velocity 1500.5 at depth 12. A line with fewer fields
// ends the read with false, and the samples added before it remain.
bool SvpProfile::readCommaFile(const QString &filePath)
{
    reset();
    QStringList lines;
    if (!Util::readTextLines(lines, filePath))
        return false;
    QDate date;
    QTime time;
    for (const QString &line : lines) {
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < 5)
            return false;
        // Date and time come together from the first line where either can be parsed; later lines
        // add samples only.
        if (!date.isValid() && !time.isValid()) {
            date = castDate(fields.at(0).trimmed());
            time = QTime::fromString(fields.at(1).trimmed(), QStringLiteral("hh:mm:ss"));
        }
        m_entries.emplace_back(
            Xml::toDouble(fields.at(3)), Xml::toDouble(fields.at(2)), Xml::toDouble(fields.at(4)));
    }
    // A time of day without a date gives no instant.
    if (date.isValid()) {
        // The file's clock is taken as local time, and a missing time of day as midnight.
        const QDateTime local(date, time.isValid() ? time : QTime(0, 0), Qt::LocalTime);
        m_time = static_cast<double>(local.toMSecsSinceEpoch()) / 1000.0;
    }
    return !m_entries.empty();
}

} // namespace Tvl::SurveyConfig
