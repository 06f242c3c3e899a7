#pragma once

#include "data/results/IFootPrintIterator.h"

#include <vector>

namespace Tvl::Data {

// Footprints of a vector of beam pointers. The pointers are copied, so later changes to the
// vector are not seen; the beams themselves must outlive the iterator. Null entries are passed
// over.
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
    std::vector<const PingBeam *> m_beams;
    std::size_t m_next = 0;
};

} // namespace Tvl::Data
