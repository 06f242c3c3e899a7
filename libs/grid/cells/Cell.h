#pragma once

#include <cstdint>
#include <memory>

namespace Tvl::Grid {

// How add() changes a cell.
enum CellUpdateMode : int32_t
{
    Merge = 1,
    FillWhenDeeper = 2,
    AddToMean = 3,
    Overwrite = 4,
    OverwriteIfNewer = 5,
    OverwriteIfOlder = 6,
};

// Cell kind codes as layers, partitions and the grid file carry them.
enum CellKind : int32_t
{
    CellKindFull = 1,
    CellKindBasic = 2,
    CellKindLight = 3,
    CellKindExtended = 4,
    CellKindMinMax = 5,
};

// The statistics record of one grid cell, seen through a kind-specific view. The object does
// not own the record: it is attached to one record inside a partition's storage at a time and
// re-attached as tools walk the cells. An all-zero record is an empty cell in every kind.
class Cell
{
public:
    virtual ~Cell() = default;

    virtual int32_t attributeMask() const = 0;
    virtual void attach(char *record) { m_record = record; }
    virtual int32_t byteSize() const = 0;
    virtual void clear() = 0;
    // other must be of the same kind; its record is read with this kind's layout.
    virtual void merge(const Cell &other) = 0;
    // time in seconds since 1970; mode a CellUpdateMode code.
    virtual void add(double value, bool accepted, double time, int32_t mode) = 0;
    // attach, then add: one call for the loops that add soundings by the million.
    virtual void addAt(char *record, double value, bool accepted, double time, int32_t mode)
    {
        attach(record);
        add(value, accepted, time, mode);
    }
    virtual double mean() const = 0;
    virtual float minimum() const = 0;
    virtual float maximum() const = 0;
    virtual double oldestTime() const { return 0.0; }
    virtual double newestTime() const { return 0.0; }
    virtual uint32_t count() const = 0;
    virtual uint32_t rejectedCount() const = 0;
    virtual double standardDeviation() const = 0;
    virtual std::shared_ptr<Cell> clone() const = 0;

    char *record() const { return m_record; }
    bool isEmpty() const { return count() == 0; }

protected:
    char *m_record = nullptr;
};

// A new, unattached cell of the kind; empty for an unknown code.
std::shared_ptr<Cell> createCell(int32_t kind);
// Bytes per record of the kind; 0 for an unknown code.
int32_t cellByteSize(int32_t kind);
bool isCellKind(int32_t kind);

} // namespace Tvl::Grid
