#pragma once

#include <QString>
#include <QtGlobal>

#include <set>

namespace Tvl::OrvixShared {

// A raw-data stream that a multibeam system of the device can take its intensities
// from.
struct ExtraRawStream
{
    qint32 streamId = 0;
    std::set<qint32> recordTypes;
    QString name;
};

} // namespace Tvl::OrvixShared
