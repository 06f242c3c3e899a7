#include "mainwindow/SingleInstance.h"

#include "platform/singleinstance/NamedMutex.h"

namespace SingleInstance {

const char *const mutexName = "TARVELIN-ORVIX";

bool anotherInstanceRunning(const QString &folder)
{
    Tvl::Platform::NamedMutex probe(QString::fromLatin1(mutexName), folder);
    const bool existed = probe.create() == Tvl::Platform::NamedMutex::Outcome::AlreadyExisted;
    probe.release();
    return existed;
}

std::optional<int> refuseSecondStart(
    const QString &folder, const std::function<void()> &showRefusal)
{
    if (!anotherInstanceRunning(folder))
        return std::nullopt;
    if (showRefusal)
        showRefusal();
    return refusedExitCode;
}

} // namespace SingleInstance
