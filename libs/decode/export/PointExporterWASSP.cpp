#include "decode/export/PointExporterWASSP.h"

#include "data/results/PingResult.h"

namespace Tvl::Decode {

PointExporterWASSP::PointExporterWASSP()
    : m_decoder(1, 0.0)
{
}

PointExporterWASSP::~PointExporterWASSP() = default;

bool PointExporterWASSP::setGeoTransform(const Math::IGeoTransform_Ptr &transform)
{
    m_transform = transform;
    m_decoder.setGeoTransform(m_transform.get());
    return true;
}

bool PointExporterWASSP::applyPing(QByteArray &record, const Data::PingResult &ping)
{
    // Water-column targets are pings too, but their packets have another layout: only
    // corrected bathymetry takes edits.
    const WASSPPacketDecoder::PacketHeader header
        = WASSPPacketDecoder::readPacketHeader(record.constData(), record.size());
    static const QByteArray sync("\xA1\xB2\xC3\xD4", 4);
    if (!record.startsWith(sync) || header.name != QLatin1String("BATHYCOR")
        || header.length != quint32(record.size()))
        return false;
    return WASSPPacketDecoder::applyEditsToCorrectedBathy(ping, record.data(), record.size());
}

} // namespace Tvl::Decode
