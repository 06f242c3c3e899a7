/*
 * Stores the options of a grid export as one record in QSettings, reads them back, and forms the
 * file name for one selected area. Reading and writing name each key separately, so a new option
 * has to be added to both methods or it is lost between sessions. The user format is not part of
 * the record and must be set again after loading.
 */
#include "grid/export/GridExportSettings.h"

#include "decode/formats/FormatDef.h"
#include "util/ListText.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace Tvl::Grid::Export {

const QString GridExportSettings::SettingsPrefix = QStringLiteral("ExportGridOptions/");

namespace {

QString key(const char *name)
{
    return GridExportSettings::SettingsPrefix + QLatin1String(name);
}

// A hand-written INI line 1,3,3 reads as a list, a written one as one text.
QString listText(const QVariant &value)
{
    // QSettings splits an unquoted comma list while reading; joining restores the single text that
    // is parsed into area numbers.
    return value.type() == QVariant::StringList ? value.toStringList().join(QLatin1Char(','))
                                                 : value.toString();
}

} // namespace

void GridExportSettings::readSettings(QSettings &settings)
{
    // This key marks a stored record. writeSettings sets it every time, so a record with an empty
    // file name is still recognised.
    if (!settings.contains(key("OutputFile"))) {
        return;
    }
    AttributeFromCurrentView = settings.value(key("AttributeFromCurrentView"), false).toBool();
    Attribute = settings.value(key("Attribute"), 0).toInt();
    Format = settings.value(key("Format")).toString();
    ExportProjectGrid = settings.value(key("ExportProjectGrid"), true).toBool();
    GridCellSize = settings.value(key("GridCellSize"), 0.0).toDouble();
    CellAlignment = settings.value(key("CellAlignment"), 0).toInt();
    // A record without this key gets 0.0 where a new object holds 9999.0. DecimalPrecision differs
    // in the same way, 0 against 2.
    NoDataValue = settings.value(key("NoDataValue"), 0.0).toDouble();
    Multiplier = settings.value(key("Multiplier"), 1.0).toDouble();
    // The exporter multiplies cell values by this number, so a stored 0 would flatten the whole
    // raster to 0.
    if (Multiplier == 0.0) {
        Multiplier = 1.0;
    }
    DecimalPrecision = settings.value(key("DecimalPrecision"), 0).toInt();
    OutputFile = settings.value(key("OutputFile")).toString();
    InputSelection = settings.value(key("InputSelection"), 1).toInt();
    BackgroundColor = settings.value(key("BackgroundColor"), QColor()).value<QColor>();
    ExportRGB = settings.value(key("ExportRGB"), false).toBool();
    ExportKML = settings.value(key("ExportKML"), true).toBool();
    LayerID = settings.value(key("LayerID"), 0).toInt();
    LayerID2 = settings.value(key("LayerID2"), -1).toInt();
    LayerIntensityID = settings.value(key("LayerIntensityID"), -1).toInt();
    OutputCRS.kind = settings.value(key("OutputCRSMode"), 0).toInt();
    OutputCRS.definition = settings.value(key("OutputCRSDef")).toString().toStdWString();
    ExportFilePerSelArea = settings.value(key("ExportFilePerSelArea"), true).toBool();
    SelectedAreaIDs = Util::textToIntSet(listText(settings.value(key("SelectedAreaIDs"))));
}

// Writes all fields that readSettings takes, defaults included, so a record written here does not
// depend on the fallback values there.
void GridExportSettings::writeSettings(QSettings &settings) const
{
    settings.setValue(key("OutputFile"), OutputFile);
    settings.setValue(key("Attribute"), Attribute);
    settings.setValue(key("AttributeFromCurrentView"), AttributeFromCurrentView);
    settings.setValue(key("Format"), Format);
    settings.setValue(key("ExportProjectGrid"), ExportProjectGrid);
    settings.setValue(key("ExportKML"), ExportKML);
    settings.setValue(key("GridCellSize"), GridCellSize);
    settings.setValue(key("CellAlignment"), CellAlignment);
    settings.setValue(key("NoDataValue"), NoDataValue);
    settings.setValue(key("Multiplier"), Multiplier);
    settings.setValue(key("DecimalPrecision"), DecimalPrecision);
    settings.setValue(key("LayerID"), LayerID);
    settings.setValue(key("LayerID2"), LayerID2);
    settings.setValue(key("LayerIntensityID"), LayerIntensityID);
    settings.setValue(key("BackgroundColor"), BackgroundColor);
    settings.setValue(key("ExportRGB"), ExportRGB);
    settings.setValue(key("ExportFilePerSelArea"), ExportFilePerSelArea);
    settings.setValue(key("InputSelection"), InputSelection);
    settings.setValue(key("SelectedAreaIDs"), Util::intSetToText(SelectedAreaIDs));
    settings.setValue(key("OutputCRSMode"), OutputCRS.kind);
    settings.setValue(key("OutputCRSDef"), QString::fromStdWString(OutputCRS.definition));
}

// The format is copied, then held as const, so later changes to the caller's object have no effect
// and copies of the settings can share it.
void GridExportSettings::setUserFormat(const Decode::Fmt::FormatDef &format)
{
    auto copy = std::make_shared<Decode::Fmt::FormatDef>(format);
    if (copy->Terminator.isEmpty()) {
        copy->Terminator = QStringLiteral("\r\n");
    }
    m_userFormat = std::move(copy);
}

// "out/grid.v2.tif" with suffix "_A" becomes "out/grid.v2_A.tif": completeBaseName keeps
// everything before the last dot, and suffix is what follows it.
QString GridExportSettings::outputFileName(const QString &suffix) const
{
    if (suffix.isEmpty() || OutputFile.isEmpty() || !ExportFilePerSelArea) {
        return OutputFile;
    }
    const QFileInfo info(OutputFile);
    QString name = info.completeBaseName() + suffix;
    // A name without extension gets none, not a lone dot.
    if (!info.suffix().isEmpty()) {
        name += QLatin1Char('.') + info.suffix();
    }
    // QFileInfo gives "." as the path of a bare name. "grid.tif" therefore stays without a folder,
    // while "./grid.tif" keeps the one it was given.
    const QString folder = info.path();
    return folder == QLatin1String(".") && !OutputFile.startsWith(QLatin1String("./"))
        ? name
        : folder + QLatin1Char('/') + name;
}

} // namespace Tvl::Grid::Export
