#pragma once

#include "decode/export/PointExporterInPlace.h"
#include "decode/wassp/WASSPPacketDecoder.h"

namespace Tvl::Decode {

// Point states and changed heights into the corrected-bathymetry packets of a WASSP file.
class PointExporterWASSP : public PointExporterInPlace
{
public:
    PointExporterWASSP();
    ~PointExporterWASSP() override;

    QString defaultSuffix() const override { return QStringLiteral("wmbf"); }
    bool setGeoTransform(const Math::IGeoTransform_Ptr &transform) override;

protected:
    bool applyPing(QByteArray &record, const Data::PingResult &ping) override;

private:
    Math::IGeoTransform_Ptr m_transform;
    WASSPPacketDecoder m_decoder;
};

} // namespace Tvl::Decode
