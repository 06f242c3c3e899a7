#include "data/results/FootPrintIterator.h"

namespace Tvl::Data {

FootPrintIterator::FootPrintIterator(const std::vector<PingBeam> &beams)
    : m_beams(beams)
{ }

FootPrintIterator::~FootPrintIterator() = default;

void FootPrintIterator::reset()
{
    m_next = 0;
}

const PingBeam *FootPrintIterator::next()
{
    return m_next < m_beams.size() ? &m_beams[m_next++] : nullptr;
}

bool FootPrintIterator::isEmpty() const
{
    return m_beams.empty();
}

std::size_t FootPrintIterator::size() const
{
    return m_beams.size();
}

} // namespace Tvl::Data
