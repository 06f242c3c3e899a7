#include "plotting/PlotOptions.h"

#include "util/FilePaths.h"
#include "util/IniSettings.h"

#include <QSettings>

namespace Tvl::Plotting {

PlotOptions::~PlotOptions() = default;

void PlotOptions::writeSettings(QSettings &settings) const
{
    settings.beginGroup(QStringLiteral("PlotOptions"));
    settings.setValue(QStringLiteral("OutputFormat"), outputFormat);
    settings.setValue(QStringLiteral("OutputCompression"), outputCompression);
    settings.setValue(QStringLiteral("OutputFolder"), outputFolder);
    settings.setValue(QStringLiteral("SuffixUsed"), suffixUsed);
    settings.setValue(QStringLiteral("Suffix"), suffix);
    settings.setValue(QStringLiteral("CRSMode"), crs.kind);
    settings.setValue(QStringLiteral("CRSDef"), QString::fromStdWString(crs.definition));
    settings.setValue(QStringLiteral("SelectedPlotDefCount"), selectedPlotDefs.size());
    for (int i = 0; i < selectedPlotDefs.size(); ++i)
        settings.setValue(QStringLiteral("SelectedPlotDef%1").arg(i + 1), selectedPlotDefs[i]);
    settings.endGroup();
}

void PlotOptions::readSettings(QSettings &settings)
{
    reset();
    settings.beginGroup(QStringLiteral("PlotOptions"));
    if (settings.contains(QStringLiteral("OutputFormat"))) {
        outputFormat = settings.value(QStringLiteral("OutputFormat")).toInt();
        outputCompression = settings.value(QStringLiteral("OutputCompression"), 2).toInt();
        outputFolder = settings.value(QStringLiteral("OutputFolder")).toString();
        suffixUsed = settings.value(QStringLiteral("SuffixUsed")).toBool();
        suffix = settings.value(QStringLiteral("Suffix")).toString();
        crs.kind = settings.value(QStringLiteral("CRSMode")).toInt();
        crs.definition = settings.value(QStringLiteral("CRSDef")).toString().toStdWString();
        for (const int i : Tvl::Util::countedNumbers(
                 settings.value(QStringLiteral("SelectedPlotDefCount")).toInt(),
                 settings.childKeys(), QStringLiteral("SelectedPlotDef")))
            selectedPlotDefs.append(settings.value(QStringLiteral("SelectedPlotDef%1").arg(i)).toString());
    }
    settings.endGroup();
}

QString PlotOptions::fileExtension() const
{
    switch (outputFormat) {
    case FormatGeoTiff:
        return QStringLiteral("tif");
    case FormatPdf:
        return QStringLiteral("pdf");
    case FormatDxf:
        return QStringLiteral("dxf");
    case FormatSvg:
        return QStringLiteral("svg");
    default:
        return QString();
    }
}

QString PlotOptions::driverName() const
{
    return outputFormat == FormatGeoTiff ? QStringLiteral("GTiff") : QString();
}

QList<QPair<QString, QString>> PlotOptions::creationOptions() const
{
    const QString compress = QStringLiteral("COMPRESS");
    static const char *const Plain[] = { "NONE", "PACKBITS", "LZW", "DEFLATE" };
    static const char *const JpegQuality[] = { "90", "75", "50", "25" };
    if (outputCompression >= 0 && outputCompression <= 3)
        return { { compress, QString::fromLatin1(Plain[outputCompression]) } };
    if (outputCompression >= 4 && outputCompression <= 7) {
        return { { compress, QStringLiteral("JPEG") },
            { QStringLiteral("JPEG_QUALITY"),
                QString::fromLatin1(JpegQuality[outputCompression - 4]) } };
    }
    return {};
}

QString PlotOptions::outputFilePath(const QString &plotName) const
{
    return outputFolder + QLatin1Char('/') + Util::sanitizeFileName(plotName)
        + (suffixUsed ? suffix : QString()) + QLatin1Char('.') + fileExtension();
}

} // namespace Tvl::Plotting
