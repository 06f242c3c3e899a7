#pragma once

#include "decode/las/LasHeader.h"
#include "decode/las/LasPoint.h"

#include <QString>

namespace Tvl::Decode {

// Where the points of a LAS or LAZ file come from, one after the other.
class ILasPointSource
{
public:
    virtual ~ILasPointSource();

    // The header has been read from the file already.
    virtual bool open(const QString &path, const LasHeader &header, QString &error) = 0;
    virtual void close() = 0;
    // False at the end or for a point that cannot be read; the next call tries it again.
    virtual bool readPoint(quint64 index, LasPoint &point) = 0;
    // From the start of the file, the first byte that is no longer the file's (another program
    // cut it shorter, its disk went away); -1 while all are.
    virtual qint64 lostAt() const;
    // Where the file ends now when another program cut it shorter while it was read; -1 while
    // it is not. Asks the file system: for where a reading ends.
    virtual qint64 cutAt() const;

protected:
    ILasPointSource() = default;
    ILasPointSource(const ILasPointSource &) = default;
    ILasPointSource &operator=(const ILasPointSource &) = default;
};

} // namespace Tvl::Decode
