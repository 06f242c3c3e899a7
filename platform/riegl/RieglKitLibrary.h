#pragma once

#include "platform/riegl/IRieglKit.h"

namespace Tvl::Platform::Riegl {

// The maker's kits, which this system does not have.
class RieglKitLibrary : public IRieglKit
{
public:
    bool isAvailable() const override;
    std::unique_ptr<IControlSession> constructSession() override;
    std::unique_ptr<IPointStream> openPointStream(const QByteArray &uri, bool pps) override;
    QString lastError() const override;
};

} // namespace Tvl::Platform::Riegl
