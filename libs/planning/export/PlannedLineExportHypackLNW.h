#pragma once

#include "planning/export/PlannedLineFileExporter.h"

namespace Tvl::Planning {

// Hypack LNW line files (id 3).
class PlannedLineExportHypackLNW : public PlannedLineFileExporter
{
public:
    int formatId() const override { return 3; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    bool exportLines(const PlannedLineList &lines) override;
};

} // namespace Tvl::Planning
