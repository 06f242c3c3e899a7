#pragma once

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace Tvl::Traject {

// The records of a time-sorted list from the first at or after start up to end. A record
// at exactly the end time is included, except when it is the list's first record.
template <typename Record> class TimeRangeView
{
public:
    TimeRangeView(const std::vector<Record> &list, double start, double end)
        : m_list(&list)
        , m_start(start)
        , m_end(end)
    {
        const auto before = [](const Record &r, double t) { return r.time < t; };
        const auto first = std::lower_bound(list.begin(), list.end(), start, before);
        auto last = std::lower_bound(list.begin(), list.end(), end, before);
        if (last != list.begin() && last != list.end() && last->time == end)
            ++last;
        m_begin = first - list.begin();
        m_endIndex = last - list.begin();
        if (m_endIndex < m_begin)
            m_endIndex = m_begin;
    }

    double startTime() const { return m_start; }
    double endTime() const { return m_end; }
    qint64 beginIndex() const { return m_begin; }
    qint64 endIndex() const { return m_endIndex; }
    qint64 count() const { return m_endIndex - m_begin; }
    bool isEmpty() const { return count() == 0; }
    const Record &at(qint64 i) const { return (*m_list)[static_cast<size_t>(m_begin + i)]; }
    typename std::vector<Record>::const_iterator begin() const { return m_list->begin() + m_begin; }
    typename std::vector<Record>::const_iterator end() const
    {
        return m_list->begin() + m_endIndex;
    }

private:
    const std::vector<Record> *m_list;
    double m_start;
    double m_end;
    qint64 m_begin = 0;
    qint64 m_endIndex = 0;
};

} // namespace Tvl::Traject
