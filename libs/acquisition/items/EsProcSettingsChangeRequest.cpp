#include "acquisition/items/EsProcSettingsChangeRequest.h"

namespace Tvl::OrvixShared {

EsProcSettingsChangeRequest::~EsProcSettingsChangeRequest() = default;

qint32 EsProcSettingsChangeRequest::getKind() const
{
    return Kind;
}

bool EsProcSettingsChangeRequest::writeToStream(QDataStream &) const
{
    return false;
}

bool EsProcSettingsChangeRequest::readFromStream(QDataStream &)
{
    return false;
}

void EsProcSettingsChangeRequest::clear()
{
    *this = EsProcSettingsChangeRequest();
}

bool EsProcSettingsChangeRequest::getItemIds(std::vector<Data::ItemId> &) const
{
    return false;
}

bool EsProcSettingsChangeRequest::getItemValue(const Data::ItemId &, Data::ItemValue &) const
{
    return false;
}

} // namespace Tvl::OrvixShared
