#pragma once

#include "geodesy/widgets/ExportLine.h"
#include "math/CRSDef.h"

#include <QColor>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tvl {
namespace Util {
class TvlGeometryCollection;
}

namespace GDALWrapper {

class IPolygonExportPrompts;

// Saves the lines of a geometry collection as a vector file in a format the user picks in a
// save dialog, and reports the outcome in a message box. Used once and dropped.
class PolygonExporter
{
public:
    // Without prompts the export shows Qt's dialogs; given ones stay the caller's.
    PolygonExporter(const QString &folder, const QColor &penColour, const Math::CRSDef &crs,
        QWidget *parent, IPolygonExportPrompts *prompts = nullptr);
    ~PolygonExporter();

    PolygonExporter(const PolygonExporter &) = delete;
    PolygonExporter &operator=(const PolygonExporter &) = delete;

    // fileName comes in as the proposed file (empty for the default) and driverName as the
    // preferred driver; both go out as chosen. True when every line was written.
    bool exportCollection(
        const Util::TvlGeometryCollection &collection, QString &fileName, QString &driverName);
    // Only the entries of the given ids.
    bool exportEntries(const Util::TvlGeometryCollection &collection,
        const std::vector<int32_t> &ids, QString &fileName, QString &driverName);

    // The lines an export writes; all entries without ids.
    std::vector<ExportLine> exportLines(
        const Util::TvlGeometryCollection &collection, const std::vector<int32_t> *ids) const;
    // Writes the lines to a new file; the number of failures (creating the file counts one).
    static int writeLines(const std::vector<ExportLine> &lines, const QString &path,
        const QString &driverName, const Math::CRSDef &crs);
    // Filter entry to driver of the last export or filter list.
    const QMap<QString, QString> &filterDrivers() const { return m_filterDrivers; }
    // The save dialog's filter text of the writable vector formats, and the entry of the
    // preferred driver (empty when it has none).
    QString buildFilterList(const QString &preferredDriver, QString &selectedFilter);

    bool useEntryColours = false;
    bool closeRings = true;

private:
    bool writeCollection(const Util::TvlGeometryCollection &collection,
        const std::vector<int32_t> *ids, QString &fileName, QString &driverName);
    bool exportLines(const std::vector<ExportLine> &lines, QString &fileName, QString &driverName);

    QColor m_penColour;
    QPointer<QWidget> m_parent;
    QString m_folder;
    Math::CRSDef m_crs;
    QMap<QString, QString> m_filterDrivers;
    std::unique_ptr<IPolygonExportPrompts> m_ownPrompts;
    IPolygonExportPrompts *m_prompts = nullptr;
};

} // namespace GDALWrapper
} // namespace Tvl
