#pragma once

class QUrl;

namespace Tvl::Platform {

// Hands a document or address to the program the desktop associates with it.
class IUrlOpener
{
public:
    virtual ~IUrlOpener();
    // Whether the desktop accepted the request.
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace Tvl::Platform
