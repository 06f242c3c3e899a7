#pragma once

#include "util/areas/GeometryEntry.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Tvl::Util {

// The areas a user draws or selects: an ordered list of entries with numeric ids, at most
// maxUnselected unselected ones, kept in the area file.
class TvlGeometryCollection
{
public:
    static constexpr int maxUnselected = 10000;

    TvlGeometryCollection() = default;
    TvlGeometryCollection(const TvlGeometryCollection &) = default;
    TvlGeometryCollection &operator=(const TvlGeometryCollection &) = default;
    virtual ~TvlGeometryCollection();

    // Stores a copy; with assignId it gets a fresh id and, when missing, the current UTC time
    // and a name from it. With applyLimit the oldest unselected entries go first so that at
    // most maxUnselected remain. Returns the stored copy's id.
    virtual int32_t add(const GeometryEntry &entry, bool assignId, bool applyLimit);
    virtual int32_t addNew(const GeometryEntry &entry);
    virtual int32_t append(const GeometryEntry &entry);

    const std::vector<GeometryEntry> &entries() const { return m_entries; }
    std::vector<GeometryEntry> &entries() { return m_entries; }
    std::size_t count() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }
    void reserve(std::size_t count) { m_entries.reserve(count); }

    // The first entry of that id, or null.
    GeometryEntry *findById(int32_t id);
    const GeometryEntry *findById(int32_t id) const;
    bool removeById(int32_t id);

    TvlGeometryCollection selectedEntries() const;
    TvlGeometryCollection unselectedEntries() const;
    std::size_t countUnselected() const;
    // 0 when no id is above 0.
    int32_t maxId() const;
    void renumber();

    // The sorts are stable: equal keys keep their order; all but sortByTime(false) renumber.
    void sortByTime(bool renumberAfter);
    void sortByName();
    void sortByNumber();
    // Removes the oldest unselected entries beyond the maximum.
    void limitUnselected(std::size_t maximum);

    // Replaces the content with the area file's, limited, closed rings without their closing
    // vertex; false, with what was not read in error, when reading failed (what was read is
    // kept, as it is in the file).
    bool loadFromFile(const QString &path, QString *error = nullptr);
    // False, with the old file kept and the reason in error, when it cannot be written whole.
    bool saveToFile(const QString &path, QString *error = nullptr) const;

private:
    static void sortOldestFirst(std::vector<GeometryEntry> &entries);

    std::vector<GeometryEntry> m_entries;
};

} // namespace Tvl::Util
