#include "geodesy/widgets/PolygonExporter.h"

#include "geodesy/GdalDrivers.h"
#include "geodesy/export/VectorExportDrivers.h"
#include "geodesy/export/VectorExporter.h"
#include "geodesy/widgets/PolygonExportPrompts.h"
#include "util/FilePaths.h"
#include "util/areas/TvlGeometryCollection.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace Tvl {
namespace GDALWrapper {

PolygonExporter::PolygonExporter(const QString &folder, const QColor &penColour,
    const Math::CRSDef &crs, QWidget *parent, IPolygonExportPrompts *prompts)
    : m_penColour(penColour)
    , m_parent(parent)
    , m_folder(folder)
    , m_crs(crs)
    , m_prompts(prompts)
{
    if (m_prompts == nullptr) {
        m_ownPrompts = std::make_unique<PolygonExportPrompts>();
        m_prompts = m_ownPrompts.get();
    }
}

PolygonExporter::~PolygonExporter() = default;

bool PolygonExporter::exportCollection(
    const Util::TvlGeometryCollection &collection, QString &fileName, QString &driverName)
{
    return writeCollection(collection, nullptr, fileName, driverName);
}

bool PolygonExporter::exportEntries(const Util::TvlGeometryCollection &collection,
    const std::vector<int32_t> &ids, QString &fileName, QString &driverName)
{
    return writeCollection(collection, &ids, fileName, driverName);
}

std::vector<ExportLine> PolygonExporter::exportLines(
    const Util::TvlGeometryCollection &collection, const std::vector<int32_t> *ids) const
{
    std::vector<ExportLine> lines;
    for (const Util::GeometryEntry &entry : collection.entries()) {
        if (ids != nullptr && std::find(ids->begin(), ids->end(), entry.id) == ids->end())
            continue;
        ExportLine line { entry.line, entry.name, useEntryColours ? entry.color : m_penColour };
        if (closeRings && line.line.count() > 2 && !line.line.isClosed())
            line.line.close();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool PolygonExporter::writeCollection(const Util::TvlGeometryCollection &collection,
    const std::vector<int32_t> *ids, QString &fileName, QString &driverName)
{
    return exportLines(exportLines(collection, ids), fileName, driverName);
}

QString PolygonExporter::buildFilterList(const QString &preferredDriver, QString &selectedFilter)
{
    m_filterDrivers.clear();
    selectedFilter.clear();
    QString filters;
    const VectorExportDrivers drivers;
    for (auto it = drivers.exportFormats().cbegin(); it != drivers.exportFormats().cend(); ++it) {
        const QString entry = it.key() + QStringLiteral(" (*.")
            + driverExtension(it.value()).toLower() + QLatin1Char(')');
        if (!filters.isEmpty())
            filters += QStringLiteral(";;");
        filters += entry;
        m_filterDrivers.insert(entry, it.value());
        if (it.value() == preferredDriver)
            selectedFilter = entry;
    }
    return filters;
}

bool PolygonExporter::exportLines(
    const std::vector<ExportLine> &lines, QString &fileName, QString &driverName)
{
    if (lines.empty())
        return false;
    QString selectedFilter;
    const QString filters = buildFilterList(driverName, selectedFilter);
    if (fileName.isEmpty())
        fileName = Util::joinPath(m_folder, QStringLiteral("ExportedPolygons"));
    fileName = m_prompts->saveFileName(m_parent,
        QStringLiteral("Select a filename for the exported lines"), fileName, filters,
        selectedFilter);
    if (fileName.isEmpty())
        return false;
    driverName = m_filterDrivers.value(selectedFilter);

    if (isGmlOrKml(driverName) && m_crs.kind == Math::CRSDef::KindNone) {
        m_prompts->showCritical(m_parent,
            QStringLiteral("Project CRS is not set. Export format is in geographical coordinates, "
                           "this requires a datum conversion.\nPlease set the Project CRS in the "
                           "project properties first."));
        return false;
    }
    fileName = Util::withExtension(fileName, driverExtension(driverName).toLower(), true);

    const int failures = writeLines(lines, fileName, driverName, m_crs);
    if (failures == 0) {
        if (m_prompts->showSuccess(m_parent,
                QStringLiteral(
                    "Exported file successfully.\nPress Open to view file in Explorer.")))
            m_prompts->openFolder(QUrl::fromLocalFile(QFileInfo(fileName).absolutePath()));
    } else {
        m_prompts->showCritical(m_parent, QStringLiteral("Exporting Failed, reason unknown."));
    }
    return failures == 0;
}

int PolygonExporter::writeLines(const std::vector<ExportLine> &lines, const QString &path,
    const QString &driverName, const Math::CRSDef &crs)
{
    VectorExporter writer(crs);
    if (!writer.create(path, driverName))
        return 1;
    int failures = 0;
    for (const ExportLine &line : lines) {
        if (!writer.addLine(line.line, line.name, line.colour))
            ++failures;
    }
    if (!writer.close())
        ++failures;
    return failures;
}

} // namespace GDALWrapper
} // namespace Tvl
