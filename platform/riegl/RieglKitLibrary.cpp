#include "platform/riegl/RieglKitLibrary.h"

#include <mutex>

namespace Tvl::Platform::Riegl {

namespace {

std::mutex kitMutex;
std::shared_ptr<IRieglKit> installedKit;

} // namespace

IControlSession::~IControlSession() = default;
IPointStream::~IPointStream() = default;
IRieglKit::~IRieglKit() = default;

IRieglKit &rieglKit()
{
    std::lock_guard<std::mutex> lock(kitMutex);
    if (!installedKit)
        installedKit = std::make_shared<RieglKitLibrary>();
    return *installedKit;
}

void installRieglKit(std::shared_ptr<IRieglKit> kit)
{
    std::lock_guard<std::mutex> lock(kitMutex);
    installedKit = std::move(kit);
}

bool RieglKitLibrary::isAvailable() const
{
    return false;
}

std::unique_ptr<IControlSession> RieglKitLibrary::constructSession()
{
    return nullptr;
}

std::unique_ptr<IPointStream> RieglKitLibrary::openPointStream(const QByteArray &, bool)
{
    return nullptr;
}

QString RieglKitLibrary::lastError() const
{
    return QStringLiteral("The RIEGL kits are not available on this system");
}

} // namespace Tvl::Platform::Riegl
