// Feeds arbitrary text to the format-definition document reader, then writes what it read
// and reads that again.

#include "decode/formats/FormatDefCollection.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Tvl::Decode::Fmt::FormatDefCollection collection;
    collection.fromXml(QString::fromUtf8(reinterpret_cast<const char *>(data), int(size)));
    QString text;
    collection.toXml(text);
    Tvl::Decode::Fmt::FormatDefCollection again;
    again.fromXml(text);
    return 0;
}
