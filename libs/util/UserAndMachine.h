#pragma once

#include <QString>

// Who runs the program, and on which machine.
namespace Tvl::Util {

// "USER", or "USERNAME" when that is empty.
QString userName();
// "COMPUTERNAME", or the host name when that is not set.
QString computerName();
// Whether the user may administer the machine.
bool isUserAdmin();

} // namespace Tvl::Util
