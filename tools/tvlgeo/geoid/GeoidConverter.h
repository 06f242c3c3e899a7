#pragma once

#include "tvlgeo/geoid/GeoidConversionSettings.h"
#include "tvlgeo/geoid/IGeoidReader.h"

#include <QString>

#include <memory>

namespace Tvl::Util {
class IProgress;
}

namespace Tvl::TvlGeo {

struct GtxGrid;

// One geoid conversion: read, turn into heights above the ellipsoid, transform and regrid
// scattered nodes, write the GTX file and on request its check file.
class GeoidConverter
{
public:
    explicit GeoidConverter(const GeoidConversionSettings &settings);

    // Empty on success, the error text otherwise; nothing is thrown.
    QString run(Util::IProgress *progress);
    QString statusText() const { return m_statusText; }

private:
    QString convert(Util::IProgress *progress);
    GeoidReadResult readInput(Util::IProgress *progress) const;
    // False on a failed node, a cancel, or a node that lands outside geographic limits, which
    // `misplaced` then names, as it tells why nodes cannot be put on one turn of longitude.
    bool transformNodes(Util::IProgress *progress, QString &misplaced);
    QString fail(const QString &text);

    std::shared_ptr<GtxGrid> m_grid;
    GeoidConversionSettings m_settings;
    QString m_statusText;
};

} // namespace Tvl::TvlGeo
