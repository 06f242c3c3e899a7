#pragma once

#include "math/CRSDef.h"
#include "planning/export/PlannedLineExportSettings.h"

#include <QSet>
#include <QString>
#include <QVector>

#include <memory>

namespace Tvl::Planning {

class IPlannedLineExporter;
class PlannedLineList;

// The format ids in the order they are offered.
QVector<int> exportFormatIds();
// "???" for an id without a format.
QString exportFormatName(int id);
bool exportFormatHasSettingsDialog(int id);
bool exportFormatIsRoute(int id);
// "*.txt" for an id without a format.
QString exportFormatFilter(int id, bool withDescription);
QString exportFormatExtension(int id);
// The name with the format's extension when its folder exists, else
// "ExportedLines" with it in the documents folder.
QString exportDefaultFileName(const QString &fileName, int id);
// Null for an id whose exporter is not there.
std::unique_ptr<IPlannedLineExporter> createPlannedLineExporter(int id);

// The export of the lines the settings choose, run in and out when asked; false
// with the reason in error when no file was written.
bool runPlannedLineExport(const PlannedLineList &lines, const QSet<int32_t> &selectedIds,
    const Math::CRSDef &crs, const PlannedLineExportSettings &settings, QString *error);

} // namespace Tvl::Planning
