#include "mainwindow/SingleInstance.h"

#include "platform/singleinstance/NamedMutex.h"

namespace SingleInstance {

const char *const mutexName = "TARVELIN-ORVIX";

bool anotherInstanceRunning(const QString &folder, QString *unknownWhy)
{
    Tvl::Platform::NamedMutex probe(QString::fromLatin1(mutexName), folder);
    const Tvl::Platform::NamedMutex::Outcome outcome = probe.create();
    probe.release();
    if (outcome == Tvl::Platform::NamedMutex::Outcome::Failed && unknownWhy != nullptr)
        *unknownWhy = probe.failure();
    return outcome != Tvl::Platform::NamedMutex::Outcome::Created;
}

std::optional<int> refuseSecondStart(const QString &folder, const std::function<void()> &showRefusal,
    const std::function<void(const QString &why)> &showUnknown)
{
    QString unknownWhy;
    if (!anotherInstanceRunning(folder, &unknownWhy))
        return std::nullopt;
    if (!unknownWhy.isEmpty()) {
        if (showUnknown)
            showUnknown(unknownWhy);
    } else if (showRefusal) {
        showRefusal();
    }
    return refusedExitCode;
}

} // namespace SingleInstance
