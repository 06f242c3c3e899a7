#include "acquisition/items/EsProcSettingsChangeRequest.h"

namespace Tvl::OrvixShared {

EsProcSettingsChangeRequest::~EsProcSettingsChangeRequest() = default;

qint32 EsProcSettingsChangeRequest::getKind() const
{
    return Kind;
}

void EsProcSettingsChangeRequest::clear() { }

} // namespace Tvl::OrvixShared
