#pragma once

#include <QString>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Decode {

// One way of writing the points of a LAS exporter: new or updated, direct or through LASzip.
class ILasPointWrapper
{
public:
    virtual ~ILasPointWrapper();

    virtual bool opensOnFirstPing() const = 0;
    virtual bool isUsable() const = 0;
    virtual bool isOpen() const = 0;
    virtual bool openFile(const QString &path, double refX, double refY, double refZ) = 0;
    virtual bool writePing(const Data::PingResult &ping, bool accepted, bool rejected) = 0;
    // Completes the file; a wrapper destroyed while open drops it.
    virtual bool closeFile() = 0;
    virtual QString errorText() const = 0;
};

} // namespace Tvl::Decode
