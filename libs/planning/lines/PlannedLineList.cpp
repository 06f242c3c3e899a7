/*
 * Keeps planned lines in sailing order with at most one active, and reads and writes them as a
 * stream, as the program's own text file and as LNW. The list owns each line through a pointer, so
 * a line stays at its address while others are added, moved or removed. The active line is held as
 * an index, which the methods that remove or swap lines must correct. Copies, streams and the own
 * text file carry it as an id and look it up once the lines are in place. The stream and own-file
 * readers fill a separate list and replace this one only on success.
 */
#include "planning/lines/PlannedLineList.h"

#include "data/DataStreamUtil.h"
#include "math/PolyLine3D.h"
#include "planning/OwnTextFile.h"
#include "planning/TextFields.h"
#include "planning/lines/PlannedLineRecord.h"

#include <QDataStream>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tvl::Planning {

namespace {

// Version of the list record; each line record inside carries its own.
constexpr qint32 streamVersion = 1;
// Version, flags, note, id, name, chainage and count of the smallest line record.
constexpr qint64 smallestLineBytes = 4 + 1 + 4 + 4 + 4 + 4 + 8 + 4;
// Searched for without the fields after it, so a header with another version is recognised too.
const QString headerText = QStringLiteral("# Tarvelin Planned Lines File");
const QString headerLine
    = QStringLiteral("# Tarvelin Planned Lines File;Version=2;Units=Meters;Encoding=UTF-16");
const QString activeLineText = QStringLiteral("# Active Line=");

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

PlannedLineList::PlannedLineList(const PlannedLineList &other)
{
    *this = other;
}

PlannedLineList &PlannedLineList::operator=(const PlannedLineList &other)
{
    // The lines are copied one by one, so the two lists share none. Pointers into the old content
    // end here, except when a list is assigned to itself.
    if (this == &other)
        return *this;
    std::vector<std::unique_ptr<PlannedLine>> lines;
    lines.reserve(other.m_lines.size());
    for (const auto &line : other.m_lines)
        lines.push_back(std::make_unique<PlannedLine>(*line));
    m_lines = std::move(lines);
    m_active = -1;
    setActiveLine(other.activeLineId());
    return *this;
}

PlannedLineList::~PlannedLineList() = default;

void PlannedLineList::clear()
{
    m_lines.clear();
    m_active = -1;
}

int32_t PlannedLineList::nextId() const
{
    // Starting at 0 makes the first id 1, and 0 can stand for no line. Gaps are not filled: ids 1,
    // 2 and 5 give 6.
    int32_t largest = 0;
    for (const auto &line : m_lines)
        largest = std::max(largest, line->id());
    return largest + 1;
}

// With newId false the line keeps its id, and keeping ids unique is then up to the caller, as a
// lookup stops at the first match.
int32_t PlannedLineList::addLine(const PlannedLine &line, bool newId)
{
    auto copy = std::make_unique<PlannedLine>(line);
    if (newId)
        copy->setId(nextId());
    const int32_t id = copy->id();
    m_lines.push_back(std::move(copy));
    return id;
}

void PlannedLineList::appendLines(const PlannedLineList &other)
{
    // A copy first, so that appending a list to itself ends.
    const PlannedLineList source = other;
    for (const auto &line : source.m_lines)
        addLine(*line, true);
}

bool PlannedLineList::removeLine(int32_t id)
{
    const int32_t index = indexOf(id);
    if (index < 0)
        return false;
    m_lines.erase(m_lines.begin() + index);
    if (m_active == index)
        m_active = -1;
    else if (m_active > index)
        --m_active;
    return true;
}

PlannedLine *PlannedLineList::findLine(int32_t id)
{
    return lineAt(indexOf(id));
}

const PlannedLine *PlannedLineList::findLine(int32_t id) const
{
    return lineAt(indexOf(id));
}

int32_t PlannedLineList::indexOf(int32_t id) const
{
    for (size_t k = 0; k < m_lines.size(); ++k) {
        if (m_lines[k]->id() == id)
            return int32_t(k);
    }
    return -1;
}

PlannedLine *PlannedLineList::lineAt(int32_t index)
{
    // Any index outside the list gives null, so the -1 of indexOf and of an unset active line can
    // be passed in unchecked.
    return index >= 0 && index < count() ? m_lines[size_t(index)].get() : nullptr;
}

const PlannedLine *PlannedLineList::lineAt(int32_t index) const
{
    return index >= 0 && index < count() ? m_lines[size_t(index)].get() : nullptr;
}

PlannedLine *PlannedLineList::activeLine()
{
    return lineAt(m_active);
}

const PlannedLine *PlannedLineList::activeLine() const
{
    return lineAt(m_active);
}

int32_t PlannedLineList::activeLineId() const
{
    const PlannedLine *line = activeLine();
    return line ? line->id() : 0;
}

PlannedLine *PlannedLineList::setActiveLine(int32_t id)
{
    // An unknown id leaves no line active and returns null.
    m_active = indexOf(id);
    return activeLine();
}

bool PlannedLineList::moveLineUp(int32_t id)
{
    const int32_t index = indexOf(id);
    // Covers both an unknown id, -1, and the first line, which cannot go further up.
    if (index <= 0)
        return false;
    swapWithNext(index - 1);
    return true;
}

bool PlannedLineList::moveLineDown(int32_t id)
{
    const int32_t index = indexOf(id);
    if (index < 0 || index + 1 >= count())
        return false;
    swapWithNext(index);
    return true;
}

// The index must have a line after it; both callers check that. The active line stays the same
// line and only its index follows the swap.
void PlannedLineList::swapWithNext(int32_t index)
{
    std::swap(m_lines[size_t(index)], m_lines[size_t(index + 1)]);
    if (m_active == index)
        m_active = index + 1;
    else if (m_active == index + 1)
        m_active = index;
}

// Searches forward from the active line and wraps round, trying the active line itself last. With
// no enabled line the active one stays and null is returned.
PlannedLine *PlannedLineList::nextEnabledLine()
{
    const int32_t n = count();
    const int32_t start = m_active;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t index = ((start + k) % n + n) % n;
        if (m_lines[size_t(index)]->isEnabled()) {
            m_active = index;
            return activeLine();
        }
    }
    return nullptr;
}

PlannedLine *PlannedLineList::previousEnabledLine()
{
    const int32_t n = count();
    // Starting at n when none is active makes the last line the first one tried.
    const int32_t start = m_active < 0 ? n : m_active;
    for (int32_t k = 1; k <= n; ++k) {
        const int32_t index = ((start - k) % n + n) % n;
        if (m_lines[size_t(index)]->isEnabled()) {
            m_active = index;
            return activeLine();
        }
    }
    return nullptr;
}

// Unlike the two searches above, this one neither wraps round nor changes the active line; it
// returns an id, or -1 when fewer than n enabled lines follow.
int32_t PlannedLineList::enabledLineAfterActive(int32_t n) const
{
    if (m_active < 0 || n < 1)
        return -1;
    int32_t seen = 0;
    for (int32_t index = m_active + 1; index < count(); ++index) {
        // Only enabled lines raise the counter, because the second test runs only when the first
        // holds.
        if (m_lines[size_t(index)]->isEnabled() && ++seen == n)
            return m_lines[size_t(index)]->id();
    }
    return -1;
}

int32_t PlannedLineList::enabledCount() const
{
    return int32_t(std::count_if(
        m_lines.begin(), m_lines.end(), [](const auto &line) { return line->isEnabled(); }));
}

// The copies are numbered from 1 in list order and none is active: of ids 4, 7 and 9 with 7
// disabled, two lines remain with ids 1 and 2.
PlannedLineList PlannedLineList::copyEnabled() const
{
    PlannedLineList copy;
    for (const auto &line : m_lines) {
        if (line->isEnabled())
            copy.addLine(*line, true);
    }
    return copy;
}

PlannedLineList PlannedLineList::copySelected(const QSet<int32_t> &ids) const
{
    PlannedLineList copy;
    for (const auto &line : m_lines) {
        // Order comes from this list, not from the set, and ids without a line here are ignored.
        if (ids.contains(line->id()))
            copy.addLine(*line, true);
    }
    return copy;
}

void PlannedLineList::extendLines(bool atEnd, double length)
{
    // The sign is dropped, so a negative length extends as well and never shortens.
    const double d = std::fabs(length);
    for (auto &line : m_lines) {
        Math::PolyLine3D vertices = line->geometry().toPolyLine(false);
        const bool done = atEnd ? vertices.extendEnd(d) : vertices.extendStart(d);
        // The start chainage belongs to the new first point. Extending the start by 50 at chainage
        // 100 puts the former first point at 150.
        if (done)
            line->setVertices(vertices, line->startChainage());
    }
}

QString PlannedLineList::uniqueName(const QString &base) const
{
    const auto taken = [this](const QString &name) {
        return std::any_of(m_lines.begin(), m_lines.end(),
            [&name](const auto &line) { return line->name() == name; });
    };
    if (!taken(base))
        return base;
    // With "A" and "A1" taken the result is "A2". The loop ends because the list holds a finite
    // number of names.
    for (qint64 k = 1;; ++k) {
        const QString name = base + QString::number(k);
        if (!taken(name))
            return name;
    }
}

// Describes what leads from the given list to this one: a line only here is added, a line only
// there is removed. Lines are matched by id.
int32_t PlannedLineList::compare(const PlannedLineList &current) const
{
    int32_t flags = 0;
    const PlannedLine *mine = activeLine();
    const PlannedLine *theirs = current.activeLine();
    if ((mine == nullptr) != (theirs == nullptr) || (mine && mine->id() != theirs->id()))
        flags |= ActiveChanged;
    for (int32_t k = 0; k < count(); ++k) {
        const PlannedLine &line = *m_lines[size_t(k)];
        const int32_t there = current.indexOf(line.id());
        if (there < 0)
            flags |= LineAdded;
        else if (*current.lineAt(there) != line)
            flags |= LineChanged;
        else if (there != k)
            flags |= OrderChanged;
    }
    for (const auto &line : current.m_lines) {
        if (indexOf(line->id()) < 0)
            flags |= LineRemoved;
    }
    return flags;
}

bool PlannedLineList::activeLineDiffers(const PlannedLineList &other) const
{
    const PlannedLine *mine = activeLine();
    const PlannedLine *theirs = other.activeLine();
    // Two lists without an active line do not differ; one with and one without do.
    if (!mine || !theirs)
        return (mine == nullptr) != (theirs == nullptr);
    return *mine != *theirs;
}

bool PlannedLineList::toStream(QDataStream &stream) const
{
    stream << streamVersion << qint32(activeLineId()) << qint32(count());
    for (const auto &line : m_lines) {
        if (!line->toStream(stream))
            return false;
    }
    return stream.status() == QDataStream::Ok;
}

bool PlannedLineList::fromStream(QDataStream &stream)
{
    qint32 version = 0;
    qint32 activeId = 0;
    qint32 lineCount = 0;
    stream >> version >> activeId >> lineCount;
    // The line count is held against the smallest possible record before any line is read.
    if (stream.status() != QDataStream::Ok || version != streamVersion
        || !Data::countFitsInStream(stream, lineCount, smallestLineBytes)) {
        Data::markCorrupt(stream);
        return false;
    }
    PlannedLineList read;
    for (qint32 k = 0; k < lineCount; ++k) {
        PlannedLine line;
        if (!line.fromStream(stream))
            return false;
        read.addLine(line, false);
    }
    // Must follow the loop, as the id can only be found once its line has been added.
    read.setActiveLine(activeId);
    *this = std::move(read);
    return true;
}

bool PlannedLineList::readFile(
    const QString &path, QString *error, int *readVersion, DataLines *dataLines)
{
    QStringList lines;
    if (!readTextFileLines(path, lines, error))
        return false;

    PlannedLineList read;
    int32_t activeId = 0;
    bool headerSeen = false;
    int version = 0;
    DataLines counted;
    for (const QString &text : qAsConst(lines)) {
        if (text.contains(activeLineText)) {
            // Text that is no number gives 0, the id that stands for no active line.
            activeId = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed().toInt();
        } else if (text.contains(headerText)) {
            headerSeen = true;
            version = headerVersion(text);
        } else if (!text.startsWith(QLatin1Char('#')) && !holdsNothing(text)) {
            ++counted.count;
            bool whole = false;
            // A record before the header is not read.
            const PlannedLine line = headerSeen ? parsePlannedLine(text, &whole) : PlannedLine();
            // Id 0 marks a record that gave no line. The test below is separate, so a line can be
            // kept and its record still be counted as refused.
            if (line.id() != 0)
                read.addLine(line, false);
            if (!whole)
                ++counted.refused;
        }
    }
    // Handed over before the header check, so the caller gets the counts even when the file is
    // refused for lacking a header.
    if (dataLines)
        *dataLines = counted;
    if (!headerSeen) {
        setError(error, QStringLiteral("%1 is not a planned-lines file").arg(path));
        return false;
    }
    read.setActiveLine(activeId);
    *this = std::move(read);
    if (readVersion)
        *readVersion = version;
    return true;
}

bool PlannedLineList::readFileForUpdate(const QString &path, QString *error)
{
    // The namespace is needed: the bare name would find this member function instead of the free
    // one.
    return Planning::readFileForUpdate(*this, path, error);
}

bool PlannedLineList::writeFile(const QString &path, QString *error) const
{
    // The header has to come first, since readFile refuses records that stand before it.
    QString text = headerLine + QStringLiteral("\r\n") + activeLineText
        + QString::number(activeLineId()) + QStringLiteral("\r\n");
    for (const auto &line : m_lines)
        text += formatPlannedLine(*line);
    // Through a save file: a full disk must not cost the only copy of the lines.
    return writeUtf16File(path, text, error);
}

// Carries only x and y to two decimals and the name; z, chainage, note, id and enabled flag are
// left out.
bool PlannedLineList::writeLnwFile(const QString &path, QString *error) const
{
    QString text = QStringLiteral("LNS ") + QString::number(count()) + QStringLiteral("\r\n");
    for (const auto &line : m_lines) {
        const Math::PolyLine3D vertices = line->geometry().toPolyLine(false);
        text += QStringLiteral("LIN ") + QString::number(vertices.count()) + QStringLiteral("\r\n");
        for (const Math::Point3D &p : vertices.points()) {
            text += QStringLiteral("PTS ") + fixedText(p.x, 2) + QLatin1Char(' ')
                + fixedText(p.y, 2) + QStringLiteral("\r\n");
        }
        // A line break inside the name would split the LNN record in two.
        text += QStringLiteral("LNN ") + withoutFieldBreaks(line->name())
            + QStringLiteral("\r\nEOL\r\n");
    }
    return writeUtf8File(path, text, error);
}

int PlannedLineList::readLnwFile(const QString &path)
{
    // Unlike readFile, this empties the list first, so a file that cannot be read leaves it empty
    // and returns 0.
    clear();
    QStringList lines;
    if (!readTextFileLines(path, lines, nullptr))
        return 0;
    PlannedLine current;
    Math::PolyLine3D vertices;
    // LIN starts a line, PTS and LNN fill it and EOL stores it. The counts written after LNS and
    // LIN are not used.
    for (const QString &text : qAsConst(lines)) {
        const QStringRef tag = text.leftRef(3);
        if (tag == QLatin1String("LIN")) {
            vertices.clear();
            current = PlannedLine();
        } else if (tag == QLatin1String("LNN")) {
            current.setName(QString(text).remove(QStringLiteral("LNN")).trimmed());
        } else if (tag == QLatin1String("PTS")) {
            const QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // The tag and two coordinates make three parts; a PTS record with any other number is
            // passed over.
            if (parts.size() == 3)
                vertices.addPoint(Math::Point3D(numberOrZero(parts[1]), numberOrZero(parts[2])));
        } else if (tag == QLatin1String("EOL")) {
            // A line without a vertex or a name is dropped. The others get chainage 0 and ids from
            // 1 in file order.
            if (!vertices.isEmpty() && !current.name().isEmpty()) {
                current.setVertices(vertices, 0.0);
                addLine(current, true);
            }
        }
    }
    // The format names no active line, so the first one read becomes active.
    if (!m_lines.empty())
        m_active = 0;
    return count();
}

} // namespace Tvl::Planning
