#pragma once

#include "math/CRSDef.h"
#include "plotting/LayerCreatorBase.h"
#include "plotting/PlotDefCollection.h"
#include "plotting/PlotOptions.h"

#include <QList>
#include <QString>

#include <map>
#include <memory>
#include <utility>

class QPaintDevice;

namespace Tvl::Util {
class IProgress;
class ProgressStepRelay;
}
namespace Tvl::View {
class ColorMapCollection;
}

namespace Tvl::Plotting {

class IDataProvider;

// Turns the selected plot definitions into plot files (GeoTIFF, PDF, DXF or SVG), one layer
// creator per visible layer drawing onto one surface per plot.
class PlotGenerator
{
public:
    PlotGenerator(IDataProvider *provider, const PlotOptions &options,
        const PlotDefCollection &definitions, const View::ColorMapCollection *colorMaps,
        const Math::CRSDef &projectCrs);
    virtual ~PlotGenerator();

    // The number of plot files written; a cancel ends the run.
    int generate(Util::IProgress *progress);
    // Why the last plots failed, one line each.
    const QStringList &errors() const { return m_errors; }

    static std::shared_ptr<LayerCreatorBase> createLayerCreator(int layerKind);
    static QList<int> plottableLayerKinds();

private:
    using DataKey = std::pair<double, bool>;

    bool generatePlot(const PlotDef &definition, Util::IProgress &outer);
    std::unique_ptr<QPaintDevice> createSurface(const PlotDef &plot, Util::IProgress &progress);
    void setUp(LayerCreatorBase &creator, const PlotDef &plot, const View::LayerSettings &layer) const;
    void decideSharing(const PlotDef &plot);
    std::shared_ptr<Grid::Grid> dataFor(const GridRequest &request, const PlotDef &plot,
        Util::IProgress &progress);
    void drawLayer(QPaintDevice &surface, const PlotDef &plot, const View::LayerSettings &layer,
        Util::ProgressStepRelay &inner);
    bool writeOutput(QPaintDevice &surface, const PlotDef &plot, Util::IProgress &progress);
    // Each false with the reason when the plot file was not written; a file of before stays.
    bool writeGeoTiff(const QImage &image, const PlotDef &plot, const QString &path,
        Util::IProgress &progress, QString *reason);
    bool writePdf(const QImage &image, const PlotDef &plot, const QString &path,
        Util::IProgress &progress, QString *reason);
    bool writeDxf(QPaintDevice &surface, const QString &path, Util::IProgress &progress, QString *reason);
    bool writeSvg(QPaintDevice &surface, const PlotDef &plot, const QString &path, QString *reason);

    Util::IProgress *m_progress = nullptr;
    QString m_progressPrefix;
    IDataProvider *m_provider;
    const View::ColorMapCollection *m_colorMaps;
    PlotOptions m_options;
    PlotDefCollection m_definitions;
    Math::CRSDef m_projectCrs;
    bool m_sharedData = false;
    std::map<DataKey, std::shared_ptr<Grid::Grid>> m_dataCache;
    QStringList m_errors;
};

} // namespace Tvl::Plotting
