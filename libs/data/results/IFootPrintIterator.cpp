/*
 * Holds the footprint iterator interface's virtual destructor, defined out of line.
 */
#include "data/results/IFootPrintIterator.h"

namespace Tvl::Data {

IFootPrintIterator::~IFootPrintIterator() = default;

} // namespace Tvl::Data
