/*
 * Holds the one kit of the process and the implementation used when none has been installed, which
 * refuses every operation. Callers go through polarisKit(), while installPolarisKit() swaps what
 * it returns; both share one mutex.
 */
#include "platform/polaris/PolarisKitLibrary.h"

#include <mutex>

namespace Tvl::Platform::Polaris {

namespace {

// Non-zero, because the computation's functions answer 0 for done.
constexpr int unavailable = -1;

std::mutex kitMutex;
std::shared_ptr<IPolarisKit> installedKit;

} // namespace

IPlsControlCallback::~IPlsControlCallback() = default;
IPolarisControl::~IPolarisControl() = default;
IPolarisKit::~IPolarisKit() = default;

IPolarisKit &polarisKit()
{
    std::lock_guard<std::mutex> lock(kitMutex);
    // Check and creation happen under one lock, so two first callers cannot each make a kit.
    if (!installedKit)
        installedKit = std::make_shared<PolarisKitLibrary>();
    // The reference does not keep the kit alive; it holds only while the kit stays installed or
    // another owner keeps it.
    return *installedKit;
}

void installPolarisKit(std::shared_ptr<IPolarisKit> kit)
{
    std::lock_guard<std::mutex> lock(kitMutex);
    // Installing null makes the next polarisKit() create a fresh library kit.
    installedKit = std::move(kit);
}

PolarisKitLibrary::PolarisKitLibrary() = default;

PolarisKitLibrary::~PolarisKitLibrary() = default;

bool PolarisKitLibrary::isAvailable() const
{
    return false;
}

QString PolarisKitLibrary::errorString() const
{
    return QStringLiteral("The Polaris kit is not available on this system");
}

IPolarisControl *PolarisKitLibrary::createPolarisControl()
{
    return nullptr;
}

quint64 PolarisKitLibrary::getApiVersion(const QString &) const
{
    return 0;
}

int PolarisKitLibrary::registerCallbackFunctions(AlertFunction, ErrorFunction, ReadyFunction)
{
    return unavailable;
}

int PolarisKitLibrary::enablePpsSupport(bool)
{
    return unavailable;
}

int PolarisKitLibrary::initRT(const char *, int, double, int)
{
    return unavailable;
}

int PolarisKitLibrary::pushRawBuffer(const char *, int)
{
    return unavailable;
}

int PolarisKitLibrary::pushPps(const char *, int)
{
    return unavailable;
}

int PolarisKitLibrary::pushSerial(const char *, int)
{
    return unavailable;
}

int PolarisKitLibrary::popXyzArray(std::unique_ptr<char[]> &block)
{
    // Frees whatever the caller passed in, so a failed call leaves no old block to be taken for
    // new points.
    block.reset();
    return unavailable;
}

int PolarisKitLibrary::stopRT()
{
    return unavailable;
}

} // namespace Tvl::Platform::Polaris
