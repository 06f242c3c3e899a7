/*
 * Declares the kit for a system without the libraries, so that callers can always hold a kit
 * object and need to ask isAvailable() rather than test for a missing one.
 */
#pragma once

#include "platform/polaris/IPolarisKit.h"

namespace Tvl::Platform::Polaris {

// The maker's libraries, which this system does not have: every call fails
// cleanly and says so.
class PolarisKitLibrary : public IPolarisKit
{
public:
    PolarisKitLibrary();
    ~PolarisKitLibrary() override;

    bool isAvailable() const override;
    QString errorString() const override;
    IPolarisControl *createPolarisControl() override;
    quint64 getApiVersion(const QString &libraryFile) const override;
    // None of the three functions is kept, so none is called; a caller must not wait for the ready
    // function after this fails.
    int registerCallbackFunctions(AlertFunction alert, ErrorFunction error, ReadyFunction ready) override;
    int enablePpsSupport(bool enable) override;
    int initRT(const char *header, int length, double threadUsage, int mode) override;
    int pushRawBuffer(const char *bytes, int length) override;
    int pushPps(const char *bytes, int length) override;
    int pushSerial(const char *bytes, int length) override;
    int popXyzArray(std::unique_ptr<char[]> &block) override;
    int stopRT() override;
};

} // namespace Tvl::Platform::Polaris
