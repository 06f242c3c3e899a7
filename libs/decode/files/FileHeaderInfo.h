#pragma once

#include "decode/files/TvlHeaderSystems.h"

namespace Tvl::Decode {

// What a codec reads from the start of a point or ping file.
struct FileHeaderInfo
{
    int headerSize = 0;
    // The pings the header says the file holds; 0 where it does not say.
    qint64 pingCount = 0;
    TvlHeaderSystems systems;
};

} // namespace Tvl::Decode
