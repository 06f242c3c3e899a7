#pragma once

#include "planning/export/PlannedLineFileExporter.h"

namespace Tvl::Planning {

// AutoCAD DXF, each line labelled with its name (id 7).
class PlannedLineExportDXF : public PlannedLineFileExporter
{
public:
    int formatId() const override { return 7; }
    QString name() const override;
    QString fileFilter(bool withDescription) const override;
    // A line the drawing refuses fails the export, naming the line.
    bool exportLines(const PlannedLineList &lines) override;
};

} // namespace Tvl::Planning
