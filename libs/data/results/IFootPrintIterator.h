#pragma once

#include <cstddef>

namespace Tvl::Data {

struct PingBeam;

// Walks a sequence of footprints (ping beams) once; reset starts again.
class IFootPrintIterator
{
public:
    virtual ~IFootPrintIterator();

    virtual void reset() = 0;
    // Null at the end.
    virtual const PingBeam *next() = 0;
    virtual bool isEmpty() const = 0;
    virtual std::size_t size() const = 0;

protected:
    IFootPrintIterator() = default;
    IFootPrintIterator(const IFootPrintIterator &) = default;
    IFootPrintIterator &operator=(const IFootPrintIterator &) = default;
};

} // namespace Tvl::Data
