#include "mbecalc/RayTracingModelContainer.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace Tvl::MbeCalc {

RayTracingModelContainer::RayTracingModelContainer()
    : m_current(m_list.end())
{ }

RayTracingModelContainer::RayTracingModelContainer(const RayTracingModelContainer &other)
    : m_list(other.m_list)
    , m_current(m_list.end())
    , m_replaced(other.m_replaced)
    , m_saved(other.m_saved)
{
    if (other.hasTransducer()) {
        const auto ordinal = std::distance(other.m_list.cbegin(), Position(other.m_current));
        m_current = std::next(m_list.begin(), ordinal);
    }
}

RayTracingModelContainer &RayTracingModelContainer::operator=(const RayTracingModelContainer &other)
{
    if (this != &other) {
        m_list = other.m_list;
        m_current = m_list.end();
        if (other.hasTransducer()) {
            const auto ordinal = std::distance(other.m_list.cbegin(), Position(other.m_current));
            m_current = std::next(m_list.begin(), ordinal);
        }
        m_replaced = other.m_replaced;
        m_saved = other.m_saved;
    }
    return *this;
}

RayTracingModelContainer::~RayTracingModelContainer() = default;

void RayTracingModelContainer::clear()
{
    m_list.clear();
    m_current = m_list.end();
    m_replaced = false;
    m_saved = SvBoundary();
}

void RayTracingModelContainer::appendBoundary(double depth, double velocity)
{
    if (hasTransducer())
        return;
    if (!m_list.empty() && !(depth > m_list.back().depth))
        return;
    SvBoundary boundary;
    boundary.depth = depth;
    boundary.velocity = velocity;
    m_list.push_back(boundary);
    if (m_list.size() > 1)
        updateLayerTerms(*std::prev(m_list.end(), 2), m_list.back());
}

void RayTracingModelContainer::refreshAround(MutablePosition it)
{
    if (it != m_list.begin())
        updateLayerTerms(*std::prev(it), *it);
    const auto next = std::next(it);
    if (next != m_list.end())
        updateLayerTerms(*it, *next);
}

void RayTracingModelContainer::undoTransducer()
{
    if (m_replaced) {
        *m_current = m_saved;
        m_replaced = false;
        refreshAround(m_current);
    } else if (hasTransducer()) {
        const auto next = m_list.erase(m_current);
        if (next != m_list.end() && next != m_list.begin())
            updateLayerTerms(*std::prev(next), *next);
    }
    m_current = m_list.end();
}

RayTracingModelContainer::Position RayTracingModelContainer::setTransducer(
    double depth, double velocity)
{
    if (m_list.empty())
        return end();
    // Anything but a positive velocity cannot start a ray: use the profile's.
    if (!(velocity > 0.0) || !std::isfinite(velocity))
        velocity = 0.0;
    if (!std::isfinite(depth)) {
        undoTransducer();
        return end();
    }
    depth = std::max(depth, 0.0);

    if (hasTransducer() && m_current->depth == depth
        && (velocity == 0.0 || m_current->velocity == velocity))
        return m_current;

    undoTransducer();

    MutablePosition previous = m_list.end();
    for (MutablePosition it = m_list.begin(); it != m_list.end(); previous = it++) {
        if (it->depth == depth) {
            m_current = it;
            m_saved = *it;
            m_replaced = true;
            if (velocity != 0.0) {
                it->velocity = velocity;
                refreshAround(it);
            }
            return m_current;
        }
        if (it->depth > depth) {
            if (previous == m_list.end())
                return end();
            SvBoundary boundary;
            boundary.depth = depth;
            boundary.velocity = velocity != 0.0 ? velocity
                                                : previous->velocity
                    + (it->velocity - previous->velocity) * (depth - previous->depth)
                        / (it->depth - previous->depth);
            m_current = m_list.insert(it, boundary);
            refreshAround(m_current);
            return m_current;
        }
    }

    // Below the whole profile.
    SvBoundary boundary;
    boundary.depth = depth;
    boundary.velocity = velocity != 0.0 ? velocity : m_list.back().velocity;
    m_list.push_back(boundary);
    m_current = std::prev(m_list.end());
    updateLayerTerms(*std::prev(m_current), *m_current);
    return m_current;
}

} // namespace Tvl::MbeCalc
