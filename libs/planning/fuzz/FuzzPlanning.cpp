// Feeds arbitrary bytes to the planning readers: records of the planned-lines and
// geo-locator files (which users edit by hand) and the planned-line list stream that
// arrives over the bus and the remote link.

#include "planning/geolocators/GeoLocatorRecord.h"
#include "planning/lines/PlannedLineList.h"
#include "planning/lines/PlannedLineRecord.h"

#include <QByteArray>
#include <QDataStream>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    switch (data[0] % 3) {
    case 0: {
        const Tvl::Planning::PlannedLine line
            = Tvl::Planning::parsePlannedLine(QString::fromUtf8(bytes));
        Tvl::Planning::formatPlannedLine(line);
        break;
    }
    case 1: {
        for (int version = 0; version <= 2; ++version)
            Tvl::GL::parseGeoLocatorRecord(QString::fromUtf8(bytes), version);
        break;
    }
    default: {
        QDataStream stream(bytes);
        Tvl::Planning::PlannedLineList list;
        if (list.fromStream(stream))
            list.compare(list);
        break;
    }
    }
    return 0;
}
