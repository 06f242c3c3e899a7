#pragma once

#include <QString>

namespace Tvl::Data {
class PingResult;
}

namespace Tvl::Decode {

// Writes processed pings to a point file, or updates the points of an existing one.
class IPointExporter
{
public:
    // Flags of open: which soundings are written.
    static constexpr int WriteAccepted = 0x01;
    static constexpr int WriteRejected = 0x02;
    // Mode of open: update the points of an existing file into an edited copy; any other
    // mode writes a new file.
    static constexpr int ModeUpdate = 2;

    virtual ~IPointExporter();

    virtual QString defaultExtension() const = 0;
    virtual bool open(const QString &path, int mode, int flags) = 0;
    virtual bool isReady() const = 0;
    virtual bool writePing(const Data::PingResult &ping) = 0;
    // Finishes the file; false when it could not be completed.
    virtual bool close() = 0;
    // Why the last open, write or close failed.
    virtual QString errorText() const = 0;
};

} // namespace Tvl::Decode
