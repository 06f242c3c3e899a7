#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::AppUtil {

// Bytes available to the user on the volume of the path; 0 on any failure, and the largest
// number where the volume tells no sizes at all.
quint64 availableDiskSpace(const QString &path);
// Physical memory available to new work, in bytes; 1000000000 when the system does not tell.
quint64 availablePhysicalMemory();

} // namespace Tvl::AppUtil
