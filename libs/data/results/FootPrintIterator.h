#pragma once

#include "data/results/IFootPrintIterator.h"
#include "data/results/PingBeam.h"

#include <vector>

namespace Tvl::Data {

// Footprints of a vector of beams, which must outlive the iterator.
class FootPrintIterator : public IFootPrintIterator
{
public:
    explicit FootPrintIterator(const std::vector<PingBeam> &beams);
    ~FootPrintIterator() override;

    void reset() override;
    const PingBeam *next() override;
    bool isEmpty() const override;
    std::size_t size() const override;

private:
    const std::vector<PingBeam> &m_beams;
    std::size_t m_next = 0;
};

} // namespace Tvl::Data
