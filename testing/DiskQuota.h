#pragma once

// A per-user disk quota laid over one folder for a test's span, for a kernel without quota
// support: the bytes written to files below the folder (write, pwrite, writev, fallocate) are
// taken from a budget, the write that crosses it is cut short, and every write after it fails
// with EDQUOT ("Disk quota exceeded"). With the budget spent, the folder takes no new entry
// (a new file or folder fails with EDQUOT too). Only the calls of this process are counted.

#include <QString>

namespace Tvl::Testing {

class DiskQuota
{
public:
    DiskQuota(const QString &folder, long long bytesLeft);
    ~DiskQuota();
    DiskQuota(const DiskQuota &) = delete;
    DiskQuota &operator=(const DiskQuota &) = delete;

    // The calls refused with EDQUOT so far.
    int refusals() const;
};

} // namespace Tvl::Testing
