/*
 * Keeps a copy of the settings for derived exporters; the CRS is ignored.
 */
#include "planning/export/PlannedLineFileExporter.h"

namespace Tvl::Planning {

bool PlannedLineFileExporter::setSettings(
    const Math::CRSDef & /*crs*/, const PlannedLineExportSettings &settings)
{
    m_settings = settings;
    return true;
}

} // namespace Tvl::Planning
