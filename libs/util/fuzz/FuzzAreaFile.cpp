// Feeds arbitrary bytes to the area file reader: a user's own file, or one sent by someone
// else, may be cut short or corrupt anywhere.

#include "util/areas/AreaFile.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return 0;
    Tvl::Util::TvlGeometryCollection collection;
    Tvl::Util::readAreaFile(buffer, collection, nullptr);
    collection.limitUnselected(Tvl::Util::TvlGeometryCollection::maxUnselected);
    collection.sortByNumber();
    return 0;
}
