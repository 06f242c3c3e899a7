#pragma once

#include "planning/export/PlannedLineFileExporter.h"

namespace Tvl::Planning {

// The program's own planned-lines file, whatever the name's extension (id 1).
class PlannedLineExportTarvelinCSV : public PlannedLineFileExporter
{
public:
    int formatId() const override { return 1; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    bool exportLines(const PlannedLineList &lines) override;
};

} // namespace Tvl::Planning
