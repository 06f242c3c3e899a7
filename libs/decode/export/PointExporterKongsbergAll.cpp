#include "decode/export/PointExporterKongsbergAll.h"

#include "decode/export/KongsbergBeamEdits.h"
#include "decode/kongsberg/DatagramParser.h"

namespace Tvl::Decode {

bool PointExporterKongsbergAll::applyPing(QByteArray &record, const Data::PingResult &ping)
{
    // The updater takes the datagram after its 4-byte length field.
    if (record.size() <= 4)
        return false;
    KongsbergEM::DatagramParser parser;
    return parser.editAllDatagram(
        record.data() + 4, record.size() - 4, kongsbergDepthShift(ping), kongsbergBeamEdits(ping));
}

} // namespace Tvl::Decode
