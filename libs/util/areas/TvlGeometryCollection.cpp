#include "util/areas/TvlGeometryCollection.h"

#include "util/areas/AreaFile.h"

#include <QDateTime>

#include <algorithm>

namespace Tvl::Util {

TvlGeometryCollection::~TvlGeometryCollection() = default;

int32_t TvlGeometryCollection::add(const GeometryEntry &entry, bool assignId, bool applyLimit)
{
    if (applyLimit)
        limitUnselected(entry.selected ? maxUnselected : maxUnselected - 1);
    m_entries.push_back(entry);
    if (assignId) {
        // The largest id is taken after the copy is stored, so its own id counts too.
        const int32_t id = std::max(1, maxId() + 1);
        GeometryEntry &stored = m_entries.back();
        stored.id = id;
        if (!entry.time.isValid())
            stored.time = QDateTime::currentDateTimeUtc();
        if (entry.name.isEmpty())
            stored.setNameFromTime();
    }
    return m_entries.back().id;
}

int32_t TvlGeometryCollection::addNew(const GeometryEntry &entry)
{
    return add(entry, true, true);
}

int32_t TvlGeometryCollection::append(const GeometryEntry &entry)
{
    return add(entry, false, false);
}

GeometryEntry *TvlGeometryCollection::findById(int32_t id)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [id](const GeometryEntry &entry) { return entry.id == id; });
    return found == m_entries.end() ? nullptr : &*found;
}

const GeometryEntry *TvlGeometryCollection::findById(int32_t id) const
{
    return const_cast<TvlGeometryCollection *>(this)->findById(id);
}

bool TvlGeometryCollection::removeById(int32_t id)
{
    auto found = std::find_if(m_entries.begin(), m_entries.end(),
        [id](const GeometryEntry &entry) { return entry.id == id; });
    if (found == m_entries.end())
        return false;
    m_entries.erase(found);
    return true;
}

TvlGeometryCollection TvlGeometryCollection::selectedEntries() const
{
    TvlGeometryCollection result;
    for (const GeometryEntry &entry : m_entries) {
        if (entry.selected)
            result.m_entries.push_back(entry);
    }
    return result;
}

TvlGeometryCollection TvlGeometryCollection::unselectedEntries() const
{
    TvlGeometryCollection result;
    for (const GeometryEntry &entry : m_entries) {
        if (!entry.selected)
            result.append(entry);
    }
    return result;
}

std::size_t TvlGeometryCollection::countUnselected() const
{
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(),
        [](const GeometryEntry &entry) { return !entry.selected; }));
}

int32_t TvlGeometryCollection::maxId() const
{
    int32_t largest = 0;
    for (const GeometryEntry &entry : m_entries)
        largest = std::max(largest, entry.id);
    return largest;
}

void TvlGeometryCollection::renumber()
{
    int32_t id = 1;
    for (GeometryEntry &entry : m_entries)
        entry.id = id++;
}

void TvlGeometryCollection::sortOldestFirst(std::vector<GeometryEntry> &entries)
{
    std::stable_sort(entries.begin(), entries.end(), [](const GeometryEntry &a, const GeometryEntry &b) {
        if (a.time != b.time)
            return a.time < b.time;
        return a.id < b.id;
    });
}

void TvlGeometryCollection::sortByTime(bool renumberAfter)
{
    sortOldestFirst(m_entries);
    if (renumberAfter)
        renumber();
}

void TvlGeometryCollection::sortByName()
{
    std::stable_sort(m_entries.begin(), m_entries.end(),
        [](const GeometryEntry &a, const GeometryEntry &b) { return a.name < b.name; });
    renumber();
}

void TvlGeometryCollection::sortByNumber()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), &GeometryEntry::lessByNumber);
    renumber();
}

void TvlGeometryCollection::limitUnselected(std::size_t maximum)
{
    const std::size_t unselected = countUnselected();
    if (unselected <= maximum)
        return;
    std::vector<GeometryEntry> oldest = unselectedEntries().m_entries;
    sortOldestFirst(oldest);
    for (std::size_t i = 0; i < unselected - maximum; ++i)
        removeById(oldest[i].id);
}

bool TvlGeometryCollection::loadFromFile(const QString &path, QString *error)
{
    if (!readAreaFile(path, *this, nullptr, error))
        return false;
    limitUnselected(maxUnselected);
    for (GeometryEntry &entry : m_entries) {
        if (entry.line.isClosed())
            entry.line.removeLast();
    }
    return true;
}

bool TvlGeometryCollection::saveToFile(const QString &path, QString *error) const
{
    return writeAreaFile(path, *this, nullptr, error);
}

} // namespace Tvl::Util
