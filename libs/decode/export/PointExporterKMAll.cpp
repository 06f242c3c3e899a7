#include "decode/export/PointExporterKMAll.h"

#include "decode/export/KongsbergBeamEdits.h"
#include "decode/kongsberg/DatagramParser.h"

namespace Tvl::Decode {

bool PointExporterKMAll::applyPing(QByteArray &record, const Data::PingResult &ping)
{
    KongsbergEM::DatagramParser parser;
    return parser.editMrzDatagram(
        record.data(), record.size(), kongsbergDepthShift(ping), kongsbergBeamEdits(ping));
}

} // namespace Tvl::Decode
