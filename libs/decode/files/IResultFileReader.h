#pragma once

#include "decode/files/TvlHeaderSystems.h"

#include <QString>

namespace Tvl::Data {
class PingResult;
} // namespace Tvl::Data

namespace Tvl::Math {
class StationedLine;
} // namespace Tvl::Math

namespace Tvl::Decode {

// A file that already holds soundings, read ping by ping.
class IResultFileReader
{
public:
    virtual ~IResultFileReader();

    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    virtual int formatNumber() const;
    virtual bool isOpen() const = 0;
    // False at the end.
    virtual bool readNextPing(Data::PingResult &ping) = 0;
    virtual int progressPercent() const = 0;
    virtual bool hasGeographicPositions() const;
    // Degrees of the file's first ping.
    virtual bool firstPosition(double &latitude, double &longitude);
    virtual TvlHeaderSystems systems() const;
    // True when the line has vertices.
    virtual bool plannedLine(Math::StationedLine &line) const;
    // For the user, why the reading ended before the file's end (another program cut the file
    // shorter while it was read, or its disk went away); empty when nothing ended it early.
    virtual QString readError() const;

protected:
    IResultFileReader() = default;
    IResultFileReader(const IResultFileReader &) = default;
    IResultFileReader &operator=(const IResultFileReader &) = default;
};

} // namespace Tvl::Decode
