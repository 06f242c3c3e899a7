#include "acquisition/items/Message_RawData.h"

namespace Tvl::OrvixShared {

Message_RawData::~Message_RawData() = default;

qint32 Message_RawData::getKind() const
{
    return Kind;
}

void Message_RawData::clear() { }

} // namespace Tvl::OrvixShared
