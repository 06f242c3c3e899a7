#pragma once

#include "data/results/IFootPrintIterator.h"

#include <vector>

namespace Tvl::Data {

// Footprints of a vector of beam pointers, which must outlive the iterator; null entries
// are passed over.
class FootPrintPIterator : public IFootPrintIterator
{
public:
    explicit FootPrintPIterator(const std::vector<const PingBeam *> &beams);
    ~FootPrintPIterator() override;

    void reset() override;
    const PingBeam *next() override;
    bool isEmpty() const override;
    std::size_t size() const override;

private:
    const std::vector<const PingBeam *> &m_beams;
    std::size_t m_next = 0;
};

} // namespace Tvl::Data
