#include "data/results/FootPrintPIterator.h"

namespace Tvl::Data {

FootPrintPIterator::FootPrintPIterator(const std::vector<const PingBeam *> &beams)
    : m_beams(beams)
{ }

FootPrintPIterator::~FootPrintPIterator() = default;

void FootPrintPIterator::reset()
{
    m_next = 0;
}

const PingBeam *FootPrintPIterator::next()
{
    // A null entry would read as the end.
    while (m_next < m_beams.size()) {
        const PingBeam *beam = m_beams[m_next++];
        if (beam != nullptr)
            return beam;
    }
    return nullptr;
}

bool FootPrintPIterator::isEmpty() const
{
    return m_beams.empty();
}

std::size_t FootPrintPIterator::size() const
{
    return m_beams.size();
}

} // namespace Tvl::Data
