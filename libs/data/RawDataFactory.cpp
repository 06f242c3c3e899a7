/*
 * Maps the number of a raw-data kind to a newly made, default-constructed item of the matching
 * class, handed over as the common base type with the caller as sole owner.
 */
#include "data/RawDataFactory.h"

#include "data/raw/RawDataAux.h"
#include "data/raw/RawDataLaser.h"
#include "data/raw/RawDataMbe.h"
#include "data/raw/RawDataMbeBs.h"
#include "data/raw/RawDataMotion.h"
#include "data/raw/RawDataPos.h"
#include "data/raw/RawDataSbe.h"
#include "data/raw/RawDataSbp.h"
#include "data/raw/RawDataTarget.h"
#include "data/raw/RawDataTime.h"
#include "data/raw/RawDataUsbl.h"

namespace Tvl::Data {

std::unique_ptr<IRawData> createRawData(qint32 kind)
{
    switch (kind) {
    case 1:
        return std::make_unique<RawDataPos>();
    case 2:
        return std::make_unique<RawDataMotion>();
    case 3:
        return std::make_unique<RawDataAux>();
    case 4:
        return std::make_unique<RawDataMbe>();
    case 5:
        return std::make_unique<RawDataSbe>();
    case 6:
        return std::make_unique<RawDataSbp>();
    case 7:
        return std::make_unique<RawDataTime>();
    case 8:
        return std::make_unique<RawDataUsbl>();
    case 9:
        return std::make_unique<RawDataLaser>();
    case 10:
        return std::make_unique<RawDataTarget>();
    case 11:
        return std::make_unique<RawDataMbeBs>();
    // Kinds outside 1 to 11, such as 0 or 12, end here, so a caller that takes the kind from data
    // has to test the pointer before using it.
    default:
        return nullptr;
    }
}

} // namespace Tvl::Data
