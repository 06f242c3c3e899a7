#pragma once

#include <QString>

#include <functional>
#include <thread>

namespace Tvl::MbeProc::SWShared {

// Copies a file on a thread of its own while the caller goes on reading it, through a temporary
// name beside the target, so that the target is either the old file or the whole copy. The
// temporary file is made at start, so that a folder without write access shows at once.
class BackgroundCopy
{
public:
    BackgroundCopy() = default;
    // Waits for the copy.
    ~BackgroundCopy();
    BackgroundCopy(const BackgroundCopy &) = delete;
    BackgroundCopy &operator=(const BackgroundCopy &) = delete;

    // then runs on the copy's thread once the target is in place.
    bool start(const QString &source, const QString &target, std::function<void()> then);
    // Waits for the copy; true once the target is the whole copy, on the disk.
    bool finish();

private:
    void copy(int sourceFd, int targetFd);

    std::thread m_thread;
    QString m_temporary;
    QString m_target;
    std::function<void()> m_then;
    bool m_ok = false;
};

} // namespace Tvl::MbeProc::SWShared
