#include "data/RawDataFactory.h"

#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"

namespace Tvl::Data {

std::unique_ptr<IRawData> createRawData(qint32 kind)
{
    switch (kind) {
    case 4:
        return std::make_unique<RawDataMbe>();
    case 11:
        return std::make_unique<RawDataMbeBs>();
    default:
        return nullptr;
    }
}

} // namespace Tvl::Data
