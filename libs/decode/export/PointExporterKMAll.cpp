#include "decode/export/PointExporterKMAll.h"

#include "data/results/PingResult.h"
#include "decode/export/KongsbergBeamEdits.h"
#include "decode/kongsberg/DatagramParser.h"

#include <utility>

namespace Tvl::Decode {

bool PointExporterKMAll::applyPing(QByteArray &record, const Data::PingResult &ping)
{
    KongsbergEM::DatagramParser parser;
    std::vector<qint32> unheld;
    const bool applied = parser.editMrzDatagram(record.data(), record.size(),
        kongsbergDepthShift(ping), kongsbergBeamEdits(ping), &unheld);
    if (applied) {
        for (const qint32 index : unheld) {
            m_notes << QStringLiteral("Ping %1, sounding %2: accepted in the project, but it "
                                      "holds no detection; left as it was")
                           .arg(ping.pingNumber)
                           .arg(index + 1);
        }
    }
    return applied;
}

QStringList PointExporterKMAll::takeUpdateNotes()
{
    return std::exchange(m_notes, QStringList());
}

} // namespace Tvl::Decode
