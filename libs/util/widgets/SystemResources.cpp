#include "util/widgets/SystemResources.h"

#include "util/MemoryInfo.h"

#include <QDebug>
#include <QStorageInfo>

#include <limits>

namespace Tvl::AppUtil {

quint64 availableDiskSpace(const QString &path)
{
    const QStorageInfo volume(path);
    if (path.isEmpty() || !volume.isValid() || !volume.isReady() || volume.bytesAvailable() < 0) {
        qDebug("GetAmountOfAvailableDiskSpace threw an exception");
        return 0;
    }
    // A disk that tells no sizes at all (smbnetfs answers a statfs of zero blocks) is not full:
    // its writes tell when it is.
    if (volume.bytesTotal() <= 0)
        return quint64(std::numeric_limits<qint64>::max());
    return quint64(volume.bytesAvailable());
}

quint64 availablePhysicalMemory()
{
    const Util::MemoryInfo info = Util::memoryInfo();
    if (info.totalPhysical == 0)
        return 1000000000;
    return info.totalPhysical - info.usedPhysical;
}

} // namespace Tvl::AppUtil
