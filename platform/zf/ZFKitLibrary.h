#pragma once

#include "platform/zf/IZFKit.h"

namespace Tvl::Platform::ZF {

// The maker's kit, which this system does not have: nothing connects.
class ZFKitLibrary : public IZFKit
{
public:
    bool isAvailable() const override;
    QString errorString() const override;
    std::unique_ptr<ILrcControl> createControl() override;
    std::unique_ptr<IInfoStream> createInfoStream() override;
    std::unique_ptr<ILineStream> createLineStream() override;
    std::unique_ptr<ILineAccess> createLineAccess() override;
};

} // namespace Tvl::Platform::ZF
