#pragma once

#include <QString>

namespace Tvl::Testing {

// While one is alive, fsync() and fdatasync() of the file at the path (by its device and inode)
// fail with EIO (every one, or the first few) while its writes still land in the page cache, as
// on a disk whose write-back fails. A test executable that uses it links tvl_test_refused_sync,
// which puts its own fsync() and fdatasync() in front of the C library's.
class RefusedSync
{
public:
    // times: how many syncs are refused, the first ones after it was made; 0 refuses every one.
    explicit RefusedSync(const QString &path, int times = 0);
    ~RefusedSync();
    RefusedSync(const RefusedSync &) = delete;
    RefusedSync &operator=(const RefusedSync &) = delete;

    // False when the file could not be found.
    bool isActive() const { return m_active; }
    // Syncs refused since it was made.
    int refusedSyncs() const;

private:
    bool m_active = false;
};

} // namespace Tvl::Testing
