#pragma once

#include "platform/polaris/IPolarisControl.h"

#include <QString>

#include <functional>
#include <memory>

namespace Tvl::Platform::Polaris {

// The Polaris kit: the control factory, the version query and the real-time
// point computation. Everything is process-wide, as the kit's libraries are.
class IPolarisKit
{
public:
    using AlertFunction = std::function<void(int, int)>;
    using ErrorFunction = std::function<void(int, int)>;
    using ReadyFunction = std::function<void(bool)>;

    virtual ~IPolarisKit();

    virtual bool isAvailable() const = 0;
    virtual QString errorString() const = 0;

    // Null on failure; the kit keeps the control for the life of the process.
    virtual IPolarisControl *createPolarisControl() = 0;
    // Four 16-bit parts from the low end.
    virtual quint64 getApiVersion(const QString &libraryFile) const = 0;

    // The real-time computation; functions answer 0 for done.
    virtual int registerCallbackFunctions(
        AlertFunction alert, ErrorFunction error, ReadyFunction ready) = 0;
    virtual int enablePpsSupport(bool enable) = 0;
    // 0: started.
    virtual int initRT(const char *header, int length, double threadUsage, int mode) = 0;
    virtual int pushRawBuffer(const char *bytes, int length) = 0;
    virtual int pushPps(const char *bytes, int length) = 0;
    virtual int pushSerial(const char *bytes, int length) = 0;
    // A block (int32 version, int32 count, count points of 32 bytes), or null when no points
    // are ready; the caller owns it.
    virtual int popXyzArray(std::unique_ptr<char[]> &block) = 0;
    virtual int stopRT() = 0;
};

// The kit of the process: the real one unless a test installs another.
IPolarisKit &polarisKit();
void installPolarisKit(std::shared_ptr<IPolarisKit> kit);

} // namespace Tvl::Platform::Polaris
