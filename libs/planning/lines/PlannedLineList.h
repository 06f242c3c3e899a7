#pragma once

#include "planning/lines/PlannedLine.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QDataStream;

namespace Tvl::Planning {

struct DataLines;

// The ordered planned lines with at most one active line. Lookups by id find the
// first line with it; the list owns its lines and hands out its own objects.
class PlannedLineList
{
public:
    // Bits of compare(), also those of the planning's change signal.
    enum Change : int32_t
    {
        ActiveChanged = 1,
        OrderChanged = 2,
        LineAdded = 4,
        LineRemoved = 8,
        LineChanged = 16
    };

    PlannedLineList() = default;
    PlannedLineList(const PlannedLineList &other);
    PlannedLineList &operator=(const PlannedLineList &other);
    PlannedLineList(PlannedLineList &&) = default;
    PlannedLineList &operator=(PlannedLineList &&) = default;
    ~PlannedLineList();

    void clear();
    int32_t count() const { return int32_t(m_lines.size()); }
    bool isEmpty() const { return m_lines.empty(); }

    // With newId the copy gets the largest id plus one; returns the copy's id.
    int32_t addLine(const PlannedLine &line, bool newId);
    void appendLines(const PlannedLineList &other);
    bool removeLine(int32_t id);
    PlannedLine *findLine(int32_t id);
    const PlannedLine *findLine(int32_t id) const;
    int32_t indexOf(int32_t id) const;
    PlannedLine *lineAt(int32_t index);
    const PlannedLine *lineAt(int32_t index) const;
    int32_t nextId() const;

    PlannedLine *activeLine();
    const PlannedLine *activeLine() const;
    int32_t activeLineId() const;
    PlannedLine *setActiveLine(int32_t id);
    void clearActiveLine() { m_active = -1; }

    bool moveLineUp(int32_t id);
    bool moveLineDown(int32_t id);
    // Cyclic; null, nothing changed, when no line is enabled.
    PlannedLine *nextEnabledLine();
    PlannedLine *previousEnabledLine();
    // Not wrapping; -1 without an active line or with fewer such lines.
    int32_t enabledLineAfterActive(int32_t n) const;
    int32_t enabledCount() const;
    // Copies with ids 1, 2, 3 ... and no active line.
    PlannedLineList copyEnabled() const;
    PlannedLineList copySelected(const QSet<int32_t> &ids) const;
    void extendLines(bool atEnd, double length);
    QString uniqueName(const QString &base) const;

    // Change bits from current to this list; 0 when they are the same.
    int32_t compare(const PlannedLineList &current) const;
    bool activeLineDiffers(const PlannedLineList &other) const;

    bool toStream(QDataStream &stream) const;
    // The list is left as it was when the stream is refused.
    bool fromStream(QDataStream &stream);

    // The planned-lines file. A failed read leaves the list untouched; a failed
    // write leaves any earlier file as it was. error, when given, says why; version,
    // when given, the version its header names.
    static constexpr int fileVersion = 2;
    // lines, when given, counts the records and those not read whole.
    bool readFile(const QString &path, QString *error = nullptr, int *version = nullptr,
        DataLines *lines = nullptr);
    // The same for a file that is written back later: one of a later version is refused too,
    // the list then empty, since writing it back would lose what this version does not know;
    // so is one with a record not read whole, the list then holding the lines read.
    bool readFileForUpdate(const QString &path, QString *error = nullptr);
    bool writeFile(const QString &path, QString *error = nullptr) const;
    // Hypack LNW: UTF-8, grid easting and northing of every vertex, the names.
    bool writeLnwFile(const QString &path, QString *error = nullptr) const;
    // Replaces the list by the named lines with vertices of a Hypack LNW file, the
    // first one active; the number of lines read, 0 when the file cannot be read.
    int readLnwFile(const QString &path);

private:
    // The active position follows its line.
    void swapWithNext(int32_t index);

    std::vector<std::unique_ptr<PlannedLine>> m_lines;
    int32_t m_active = -1;
};

} // namespace Tvl::Planning
