#include "planning/export/PlannedLineExportFormats.h"

#include "planning/export/PlannedLineExportDXF.h"
#include "planning/export/PlannedLineExportHypackLNW.h"
#include "planning/export/PlannedLineExportMAVLink.h"
#include "planning/export/PlannedLineExportMOOSIvP.h"
#include "planning/export/PlannedLineExportMaridanAUV.h"
#include "planning/export/PlannedLineExportNavPlannerRoute.h"
#include "planning/export/PlannedLineExportTarvelinCSV.h"
#include "planning/lines/PlannedLineList.h"
#include "util/FilePaths.h"
#include "util/StandardFolders.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace Tvl::Planning {

namespace {

struct Format
{
    int id;
    const char *name;
    const char *pattern;
    bool settingsDialog;
    bool route;
};

// In the offered order; the ids are stored in settings and keep their values.
constexpr std::array<Format, 7> formats { {
    { 1, "Tarvelin Line Planning File", "*.csv", false, false },
    { 3, "Hypack LNW Line File", "*.lnw", false, false },
    { 5, "MAVLink/ArduPilot Waypoints", "*.waypoints", false, true },
    { 4, "MOOS IvP Behaviour File", "*.bhv", true, true },
    { 7, "AutoCAD DXF", "*.dxf", false, false },
    { 8, "Maridan AUV", "*.asc", false, true },
    { 9, "Navionics Navplanner Route", "*.csv", false, true },
} };

const Format *formatOf(int id)
{
    for (const Format &format : formats) {
        if (format.id == id)
            return &format;
    }
    return nullptr;
}

} // namespace

QVector<int> exportFormatIds()
{
    QVector<int> ids;
    for (const Format &format : formats)
        ids << format.id;
    return ids;
}

QString exportFormatName(int id)
{
    const Format *format = formatOf(id);
    return format ? QString::fromLatin1(format->name) : QStringLiteral("???");
}

bool exportFormatHasSettingsDialog(int id)
{
    const Format *format = formatOf(id);
    return format && format->settingsDialog;
}

bool exportFormatIsRoute(int id)
{
    const Format *format = formatOf(id);
    return format && format->route;
}

QString exportFormatFilter(int id, bool withDescription)
{
    const Format *format = formatOf(id);
    if (!format)
        return QStringLiteral("*.txt");
    const QString pattern = QString::fromLatin1(format->pattern);
    return withDescription
        ? QString::fromLatin1(format->name) + QLatin1Char('(') + pattern + QLatin1Char(')')
        : pattern;
}

QString exportFormatExtension(int id)
{
    const QString pattern = exportFormatFilter(id, false);
    const int dot = pattern.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral("txt") : pattern.mid(dot + 1);
}

QString exportDefaultFileName(const QString &fileName, int id)
{
    const QString extension = exportFormatExtension(id);
    if (!fileName.isEmpty() && QFileInfo(fileName).absoluteDir().exists())
        return Util::withExtension(fileName, extension, false);
    return Tvl::Util::madeDocumentsFolder()
        + QStringLiteral("/ExportedLines.") + extension;
}

std::unique_ptr<IPlannedLineExporter> createPlannedLineExporter(int id)
{
    switch (id) {
    case 1:
        return std::make_unique<PlannedLineExportTarvelinCSV>();
    case 3:
        return std::make_unique<PlannedLineExportHypackLNW>();
    case 4:
        return std::make_unique<PlannedLineExportMOOSIvP>();
    case 5:
        return std::make_unique<PlannedLineExportMAVLink>();
    case 7:
        return std::make_unique<PlannedLineExportDXF>();
    case 8:
        return std::make_unique<PlannedLineExportMaridanAUV>();
    case 9:
        return std::make_unique<PlannedLineExportNavPlannerRoute>();
    default:
        return nullptr;
    }
}

bool runPlannedLineExport(const PlannedLineList &lines, const QSet<int32_t> &selectedIds,
    const Math::CRSDef &crs, const PlannedLineExportSettings &settings, QString *error)
{
    PlannedLineList chosen;
    switch (settings.lineSelection) {
    case PlannedLineExportSettings::AllLines:
        chosen = lines;
        break;
    case PlannedLineExportSettings::SelectedLines:
        chosen = lines.copySelected(selectedIds);
        break;
    case PlannedLineExportSettings::EnabledLines:
        chosen = lines.copyEnabled();
        break;
    default:
        break;
    }
    if (settings.useRunInOut) {
        chosen.extendLines(false, settings.runInOutLength);
        chosen.extendLines(true, settings.runInOutLength);
    }
    const std::unique_ptr<IPlannedLineExporter> exporter
        = createPlannedLineExporter(settings.fileFormat);
    if (!exporter) {
        if (error)
            *error = QStringLiteral("No exporter for the format %1")
                         .arg(exportFormatName(settings.fileFormat));
        return false;
    }
    if (!exporter->setSettings(crs, settings) || !exporter->exportLines(chosen)) {
        if (error)
            *error = exporter->errorString();
        return false;
    }
    return true;
}

} // namespace Tvl::Planning
