#include "platform/zf/ZFKitLibrary.h"

#include <mutex>

namespace Tvl::Platform::ZF {

namespace {

std::mutex kitMutex;
std::shared_ptr<IZFKit> installedKit;

class NoControl : public ILrcControl
{
public:
    bool connect(const QByteArray &, int) override { return false; }
    bool detect(bool, int) override { return false; }
    QByteArray model() const override { return {}; }
    QByteArray serialNo() const override { return {}; }
    QByteArray cmd(const QByteArray &, int) override { return {}; }
    bool isConnected() const override { return false; }
    void disconnect(bool) override { }
};

class NoInfoStream : public IInfoStream
{
public:
    void setCallback(Callback) override { }
    bool connect(int) override { return false; }
    bool isConnected() const override { return false; }
    void disconnect(bool) override { }
};

class NoLineStream : public ILineStream
{
public:
    void setCallback(Callback) override { }
    bool connect(int) override { return false; }
    void increaseReceiveBuffer() override { }
    const IZfsHeader *header(int) const override { return nullptr; }
    void disconnect(bool) override { }
};

} // namespace

ILrcControl::~ILrcControl() = default;
IInfoStream::~IInfoStream() = default;
IZfsHeader::~IZfsHeader() = default;
ILineAccess::~ILineAccess() = default;
ILineStream::~ILineStream() = default;
IZFKit::~IZFKit() = default;

IZFKit &zfKit()
{
    std::lock_guard<std::mutex> lock(kitMutex);
    if (!installedKit)
        installedKit = std::make_shared<ZFKitLibrary>();
    return *installedKit;
}

void installZFKit(std::shared_ptr<IZFKit> kit)
{
    std::lock_guard<std::mutex> lock(kitMutex);
    installedKit = std::move(kit);
}

bool ZFKitLibrary::isAvailable() const
{
    return false;
}

QString ZFKitLibrary::errorString() const
{
    return QStringLiteral("The Z+F scanner kit is not available on this system");
}

std::unique_ptr<ILrcControl> ZFKitLibrary::createControl()
{
    return std::make_unique<NoControl>();
}

std::unique_ptr<IInfoStream> ZFKitLibrary::createInfoStream()
{
    return std::make_unique<NoInfoStream>();
}

std::unique_ptr<ILineStream> ZFKitLibrary::createLineStream()
{
    return std::make_unique<NoLineStream>();
}

std::unique_ptr<ILineAccess> ZFKitLibrary::createLineAccess()
{
    return nullptr;
}

} // namespace Tvl::Platform::ZF
