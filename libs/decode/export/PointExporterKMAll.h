#pragma once

#include "decode/export/PointExporterInPlace.h"

namespace Tvl::Decode {

// Point states into the "#MRZ" datagrams of a Kongsberg .kmall file.
class PointExporterKMAll : public PointExporterInPlace
{
public:
    QString defaultSuffix() const override { return QStringLiteral("kmall"); }

protected:
    bool applyPing(QByteArray &record, const Data::PingResult &ping) override;
};

} // namespace Tvl::Decode
