#pragma once

#include "math/CRSDef.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QSettings;

namespace Tvl::Plotting {

// The output options of one plot export run, kept in the group "PlotOptions".
class PlotOptions
{
public:
    enum Format
    {
        FormatGeoTiff = 1,
        FormatPdf = 2,
        FormatDxf = 3,
        FormatSvg = 4
    };

    PlotOptions() = default;
    virtual ~PlotOptions();
    PlotOptions(const PlotOptions &) = default;
    PlotOptions &operator=(const PlotOptions &) = default;

    void reset() { *this = PlotOptions(); }
    // Inside whatever group the caller has opened.
    void writeSettings(QSettings &settings) const;
    void readSettings(QSettings &settings);

    QString fileExtension() const;
    QString driverName() const;
    // The raster writer's key and value pairs of the compression.
    QList<QPair<QString, QString>> creationOptions() const;
    QString outputFilePath(const QString &plotName) const;

    int outputFormat = FormatGeoTiff;
    int outputCompression = 2;
    QStringList selectedPlotDefs;
    QString outputFolder;
    bool suffixUsed = false;
    QString suffix;
    Math::CRSDef crs;
};

} // namespace Tvl::Plotting
