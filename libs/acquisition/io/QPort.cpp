#include "acquisition/io/QPort.h"

namespace Tvl::IO {

QPort::QPort()
    : QObject(nullptr)
{
    registerDataMessageMetaTypes();
}

QPort::~QPort() = default;

bool QPort::isPseudoPort() const
{
    return false;
}

void QPort::stopHook() { }

void QPort::spareHook() { }

} // namespace Tvl::IO
