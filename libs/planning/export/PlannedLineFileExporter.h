#pragma once

#include "planning/export/IPlannedLineExporter.h"

namespace Tvl::Planning {

// The common part of the formats that write each line on its own, in grid
// coordinates: the settings copy, no settings dialog, no route.
class PlannedLineFileExporter : public IPlannedLineExporter
{
public:
    bool setSettings(const Math::CRSDef &crs, const PlannedLineExportSettings &settings) override;

protected:
    PlannedLineExportSettings m_settings;
};

} // namespace Tvl::Planning
