#pragma once

#include "mbecalc/SvBoundary.h"

#include <list>

namespace Tvl::MbeCalc {

// One sound-velocity profile as layer boundaries in increasing depth, each
// with the precomputed terms of its neighbouring layers, plus one boundary at
// the transducer where traces start. The transducer boundary is inserted, or
// a profile boundary at that depth taken over, and undone again when the
// transducer depth or velocity changes.
class RayTracingModelContainer
{
public:
    using BoundaryList = std::list<SvBoundary>;
    using Position = BoundaryList::const_iterator;

    RayTracingModelContainer();
    // The copy's transducer boundary sits at the same place in its list.
    RayTracingModelContainer(const RayTracingModelContainer &other);
    RayTracingModelContainer &operator=(const RayTracingModelContainer &other);
    virtual ~RayTracingModelContainer();

    void clear();
    // Appends at the deep end. Ignored while a transducer boundary is set and
    // for a depth that is not below the last boundary.
    void appendBoundary(double depth, double velocity);

    // Moves the transducer boundary; a velocity of 0 (or one that is not a
    // positive number) takes the profile's velocity there. Depths above 0 m
    // count as 0 m. Returns end() when the list is empty, the depth lies above
    // the first boundary or is not finite.
    Position setTransducer(double depth, double velocity);

    const BoundaryList &boundaries() const { return m_list; }
    Position begin() const { return m_list.cbegin(); }
    Position end() const { return m_list.cend(); }
    Position current() const { return m_current; }
    bool hasTransducer() const { return m_current != m_list.cend(); }
    bool isReplaced() const { return m_replaced; }
    const SvBoundary &saved() const { return m_saved; }
    int boundaryCount() const { return static_cast<int>(m_list.size()); }
    bool isEmpty() const { return m_list.empty(); }

private:
    using MutablePosition = BoundaryList::iterator;

    void undoTransducer();
    // Terms of it against its neighbours.
    void refreshAround(MutablePosition it);

    BoundaryList m_list;
    // The transducer boundary, or end.
    MutablePosition m_current;
    bool m_replaced = false;
    SvBoundary m_saved;
};

} // namespace Tvl::MbeCalc
