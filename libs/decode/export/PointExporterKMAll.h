#pragma once

#include "decode/export/PointExporterInPlace.h"

#include <QStringList>

namespace Tvl::Decode {

// Point states into the "#MRZ" datagrams of a Kongsberg .kmall file.
class PointExporterKMAll : public PointExporterInPlace
{
public:
    QString defaultSuffix() const override { return QStringLiteral("kmall"); }
    // The accepts of soundings without a detection, which the file cannot hold.
    QStringList takeUpdateNotes() override;

protected:
    bool applyPing(QByteArray &record, const Data::PingResult &ping) override;

private:
    QStringList m_notes;
};

} // namespace Tvl::Decode
