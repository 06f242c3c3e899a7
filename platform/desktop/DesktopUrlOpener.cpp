#include "platform/desktop/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace Tvl::Platform {

bool DesktopUrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace Tvl::Platform
