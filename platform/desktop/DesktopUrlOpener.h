#pragma once

#include "platform/desktop/IUrlOpener.h"

namespace Tvl::Platform {

// The desktop's own association (xdg-open on Linux desktops).
class DesktopUrlOpener : public IUrlOpener
{
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace Tvl::Platform
