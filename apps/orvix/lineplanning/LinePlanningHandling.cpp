#include "lineplanning/LinePlanningHandling.h"

#include "acquisition/items/LinePlanning.h"
#include "lineplanning/MbeLineCoverage.h"
#include "math/PolyLine3D.h"
#include "util/UnreadableFile.h"

#include <QFileInfo>
#include <QMutexLocker>

#include <cmath>
#include <map>

using Tvl::Planning::PlannedLine;
using Tvl::Planning::PlannedLineList;

namespace {

QString fileKey(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

} // namespace

LinePlanningHandling::~LinePlanningHandling() = default;

LinePlanningHandling &LinePlanningHandling::instance()
{
    static LinePlanningHandling service;
    return service;
}

void LinePlanningHandling::announce(int changeFlags)
{
    if (changeFlags != 0)
        emit planningChanged(changeFlags);
}

bool LinePlanningHandling::loadPlannedLines(const QString &path, QString *error)
{
    namespace Unreadable = Tvl::Util::UnreadableFile;
    Unreadable::Outcome outcome = Unreadable::Outcome::Read;
    bool taken = false;
    {
        QMutexLocker lock(&m_mutex);
        if (m_locked) {
            if (error)
                *error = tr("The line planning is locked.");
            return false;
        }
        PlannedLineList read;
        // A file that is there but unreadable is the user's only copy: copied aside, so that
        // the session's lines are kept, and given at once (not at a clean close) the lines held
        // from now on, those it gave or the session's; protected where it cannot be moved.
        outcome = Unreadable::readInPlace(
            path, [&](QString *reason) { return read.readFileForUpdate(path, reason); },
            [&](QString *reason) {
                return read.count() > 0 ? read.writeFile(path, reason)
                                        : savePlannedLines(path, reason);
            },
            error);
        if (outcome == Unreadable::Outcome::Left)
            m_protectedFiles.insert(fileKey(path));
        // Refused for some of its records, set aside or left, the file gives the lines it held
        // all the same.
        const bool partlyRead
            = (outcome == Unreadable::Outcome::SetAside || outcome == Unreadable::Outcome::Left)
            && read.count() > 0;
        taken = outcome == Unreadable::Outcome::Read || partlyRead;
        if (taken) {
            if (outcome != Unreadable::Outcome::Left)
                m_protectedFiles.remove(fileKey(path));
            m_lines = std::move(read);
        }
    }
    if (!taken)
        return false;
    announce(Everything);
    return outcome == Unreadable::Outcome::Read;
}

bool LinePlanningHandling::savePlannedLines(const QString &path, QString *error)
{
    QMutexLocker lock(&m_mutex);
    if (m_protectedFiles.contains(fileKey(path))) {
        if (error)
            *error = tr("%1 could not be read and is left as it is.").arg(path);
        return false;
    }
    return m_lines.writeFile(path, error);
}

PlannedLineList LinePlanningHandling::getPlannedLines() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines;
}

bool LinePlanningHandling::setPlannedLines(const PlannedLineList &lines, bool force)
{
    int flags = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_locked && !force)
            return false;
        flags = lines.compare(m_lines);
        if (flags != 0)
            m_lines = lines;
    }
    announce(flags);
    return flags != 0;
}

void LinePlanningHandling::setLocked(bool locked)
{
    QMutexLocker lock(&m_mutex);
    m_locked = locked;
}

bool LinePlanningHandling::isLocked() const
{
    QMutexLocker lock(&m_mutex);
    return m_locked;
}

PlannedLine LinePlanningHandling::getActiveLine() const
{
    QMutexLocker lock(&m_mutex);
    const PlannedLine *active = m_lines.activeLine();
    return active ? *active : PlannedLine();
}

PlannedLine LinePlanningHandling::getActiveLineWithTransit() const
{
    QMutexLocker lock(&m_mutex);
    const PlannedLine *active = m_lines.activeLine();
    if (!active) {
        PlannedLine none;
        none.setEnabled(false);
        return none;
    }
    return Tvl::Planning::joinTransitLine(*active, m_transit, m_reversed);
}

int LinePlanningHandling::activeLineNumber() const
{
    QMutexLocker lock(&m_mutex);
    return m_lines.activeLineId();
}

QString LinePlanningHandling::activeLineName(int form) const
{
    QMutexLocker lock(&m_mutex);
    if (const PlannedLine *active = m_lines.activeLine())
        return active->name();
    if (form == 1 || form == 2)
        return Tvl::Planning::noLineText(form == 2);
    return QString();
}

bool LinePlanningHandling::setActiveLine(int id, bool reversed)
{
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        const int before = m_lines.activeLineId();
        if (id > 0)
            m_lines.setActiveLine(id);
        else
            m_lines.clearActiveLine();
        m_reversed = reversed;
        changed = m_lines.activeLineId() != before;
    }
    if (changed)
        announce(ActiveChanged);
    return changed;
}

bool LinePlanningHandling::setLineReverse(bool reversed, bool byAutomation)
{
    bool announced = false;
    {
        QMutexLocker lock(&m_mutex);
        if (m_reversed == reversed)
            return false;
        m_reversed = reversed;
        announced = m_lines.activeLine() != nullptr;
    }
    if (announced)
        announce(byAutomation ? DirectionByAutomation : DirectionByUser);
    return announced;
}

bool LinePlanningHandling::toggleLineReverse(bool byAutomation)
{
    bool announced = false;
    {
        QMutexLocker lock(&m_mutex);
        m_reversed = !m_reversed;
        announced = m_lines.activeLine() != nullptr;
    }
    if (announced)
        announce(byAutomation ? DirectionByAutomation : DirectionByUser);
    return announced;
}

bool LinePlanningHandling::isLineReversed() const
{
    QMutexLocker lock(&m_mutex);
    return m_reversed;
}

int LinePlanningHandling::selectNextLine()
{
    return walkLines(true);
}

int LinePlanningHandling::selectPreviousLine()
{
    return walkLines(false);
}

int LinePlanningHandling::walkLines(bool forward)
{
    int id = -1;
    {
        QMutexLocker lock(&m_mutex);
        if (m_locked)
            return -1;
        m_reversed = false;
        const PlannedLine *line
            = forward ? m_lines.nextEnabledLine() : m_lines.previousEnabledLine();
        if (line)
            id = line->id();
    }
    if (id != -1)
        announce(ActiveChanged);
    return id;
}

bool LinePlanningHandling::addPlannedLine(
    const Tvl::Math::PolyLine3D &vertices, const QString &name, bool makeActive, bool reversed)
{
    {
        QMutexLocker lock(&m_mutex);
        if (m_locked)
            return false;
        PlannedLine line;
        line.setName(name.isEmpty() ? m_lines.uniqueName(QStringLiteral("New Line")) : name);
        line.setVertices(vertices, 0.0);
        const int id = m_lines.addLine(line, true);
        if (makeActive) {
            m_reversed = reversed;
            m_lines.setActiveLine(id);
        }
    }
    announce(makeActive ? LineAdded | ActiveChanged : LineAdded);
    return true;
}

LinePlanningHandling::LineOffset LinePlanningHandling::lineOffsetOf(
    const Tvl::Math::Point3D &point, bool withStartChainage)
{
    QMutexLocker lock(&m_mutex);
    LineOffset result;
    PlannedLine *active = m_lines.activeLine();
    if (!active)
        return result;
    result.valid = true;
    active->geometry().project(point, result.offset, result.chainage, true);
    if (withStartChainage)
        result.chainage += active->startChainage();
    return result;
}

PlannedLine LinePlanningHandling::findNearestLine(
    const Tvl::Math::Point3D &point, int excludedId, double maxDistance)
{
    QMutexLocker lock(&m_mutex);
    std::map<double, const PlannedLine *> byDistance;
    for (int k = 0; k < m_lines.count(); ++k) {
        PlannedLine *line = m_lines.lineAt(k);
        if (!line->isEnabled() || line->id() == excludedId)
            continue;
        double across = 0.0;
        double along = 0.0;
        line->geometry().project(point, across, along, true);
        const double c = std::fabs(across);
        if (!(c < maxDistance))
            continue;
        const double length = line->geometry().totalLength();
        double d = c;
        if (along < 0.0)
            d = std::max(c, -along);
        else if (along > length)
            d = std::max(c, along - length);
        if (d < maxDistance)
            byDistance[d] = line;
    }
    return byDistance.empty() ? PlannedLine() : *byDistance.begin()->second;
}

PlannedLine LinePlanningHandling::getTransitLine() const
{
    QMutexLocker lock(&m_mutex);
    return m_transit;
}

void LinePlanningHandling::setTransitLine(
    const Tvl::Math::PolyLine3D &vertices, int lineId, bool enabled)
{
    PlannedLine transit;
    transit.setVertices(vertices, 0.0);
    transit.setId(lineId);
    transit.setName(tr("Transit"));
    transit.setEnabled(enabled);
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        changed = transit != m_transit;
        if (changed)
            m_transit = transit;
    }
    if (changed)
        announce(TransitChanged);
}

void LinePlanningHandling::clearTransitLine()
{
    bool changed = false;
    {
        QMutexLocker lock(&m_mutex);
        changed = m_transit != PlannedLine();
        m_transit = PlannedLine();
    }
    if (changed)
        announce(TransitChanged);
}

std::shared_ptr<Tvl::OrvixShared::LinePlanning> LinePlanningHandling::createLinePlanningItem(
    int changeFlags) const
{
    auto item = std::make_shared<Tvl::OrvixShared::LinePlanning>();
    fillLinePlanningItem(*item, changeFlags);
    return item;
}

Tvl::OrvixShared::LinePlanning &LinePlanningHandling::fillLinePlanningItem(
    Tvl::OrvixShared::LinePlanning &item, int changeFlags) const
{
    QMutexLocker lock(&m_mutex);
    item.lines = m_lines;
    item.transitLine = m_transit;
    item.reversed = m_reversed;
    item.changeFlags = changeFlags;
    return item;
}

void LinePlanningHandling::applyLinePlanningItem(const Tvl::OrvixShared::LinePlanning &item)
{
    {
        QMutexLocker lock(&m_mutex);
        m_reversed = item.reversed;
        m_transit = item.transitLine;
        m_lines = item.lines;
    }
    announce(Everything);
}

void LinePlanningHandling::addMbeCoverage(const QVariant &coverage)
{
    if (!coverage.canConvert<MbeLineCoverage_Ptr>())
        return;
    const MbeLineCoverage_Ptr record = coverage.value<MbeLineCoverage_Ptr>();
    if (!record || record->entries.empty())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_coverages.append(coverage);
        while (m_coverages.size() > 3)
            m_coverages.removeFirst();
    }
    emit hasUpdateMbeCoverage(record->lineName);
}

QVector<QVariant> LinePlanningHandling::coverageRecords() const
{
    QMutexLocker lock(&m_mutex);
    return m_coverages;
}
