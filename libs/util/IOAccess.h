#pragma once

#include <QMutex>

namespace Tvl {
namespace Util {

// The lock that the tasks of one runner (and its owner) take around writes to a shared output.
class IOAccess : public QMutex
{ };

} // namespace Util
} // namespace Tvl
