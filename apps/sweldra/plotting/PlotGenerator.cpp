#include "plotting/PlotGenerator.h"

#include "geodesy/export/GDALPaintDevice.h"
#include "geodesy/export/ImageExporter.h"
#include "geodesy/export/VectorExporter.h"
#include "plotting/IDataProvider.h"
#include "plotting/LayerCreator_Generic.h"
#include "plotting/LayerCreator_GeoLocator.h"
#include "plotting/LayerCreator_GridContours.h"
#include "plotting/LayerCreator_GridColors.h"
#include "plotting/LayerCreator_Soundings.h"
#include "util/FileReplacement.h"
#include "util/IProgress.h"
#include "util/ProgressStepRelay.h"
#include "util/areas/CadObjectCollection.h"
#include "view/LayerKindRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QSvgGenerator>
#include <QThread>
#include <QtConcurrent>

#include <cstring>
#include <set>

namespace Tvl::Plotting {

namespace {

bool cancelled(Util::IProgress &progress)
{
    return progress.isCancelled();
}

void advance(Util::ProgressStepRelay &relay)
{
    if (relay.nStep < relay.nSteps - 1)
        ++relay.nStep;
}

// Waits for work on the pool while the window stays alive.
template<typename Work>
void runOnPool(Work work)
{
    QFuture<void> done = QtConcurrent::run(work);
    while (!done.isFinished()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
}

bool fileWritten(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && info.size() > 0;
}

// Paints through the painter onto a device writing into file, which replaces the plot of
// before only once every byte of it is on the disk.
template<typename Paint>
bool paintToFile(QPaintDevice &device, Util::FileReplacement &file, QString *reason, Paint paint)
{
    QPainter painter;
    if (!painter.begin(&device)) {
        file.cancelWriting();
        *reason = file.errorString();
        return false;
    }
    paint(painter);
    painter.end();
    return file.commit(reason);
}

} // namespace

PlotGenerator::PlotGenerator(IDataProvider *provider, const PlotOptions &options,
    const PlotDefCollection &definitions, const View::ColorMapCollection *colorMaps,
    const Math::CRSDef &projectCrs)
    : m_provider(provider)
    , m_colorMaps(colorMaps)
    , m_options(options)
    , m_definitions(definitions)
    , m_projectCrs(projectCrs)
{
}

PlotGenerator::~PlotGenerator() = default;

std::shared_ptr<LayerCreatorBase> PlotGenerator::createLayerCreator(int layerKind)
{
    switch (layerKind) {
    case 1:
        return std::make_shared<LayerCreator_GridColors>();
    case 4:
        return std::make_shared<LayerCreator_GeoLocator>();
    case 9:
        return std::make_shared<LayerCreator_Soundings>();
    case 10:
        return std::make_shared<LayerCreator_GridContours>();
    default:
        return std::make_shared<LayerCreator_Generic>(layerKind);
    }
}

QList<int> PlotGenerator::plottableLayerKinds()
{
    return { 1, 2, 3, 4, 5, 6, 8, 9, 10 };
}

int PlotGenerator::generate(Util::IProgress *progress)
{
    m_progress = progress;
    m_errors.clear();
    const QStringList names = m_options.selectedPlotDefs;
    const int n = names.size();
    Util::ProgressStepRelay outer(progress, std::max(1, n));
    int produced = 0;
    for (int i = 1; i <= n; ++i) {
        if (const PlotDef *definition = m_definitions.findByName(names[i - 1])) {
            m_progressPrefix = QStringLiteral("Plotting '%1' [%2/%3] - ")
                                   .arg(definition->name)
                                   .arg(i)
                                   .arg(n);
            if (generatePlot(*definition, outer))
                ++produced;
        }
        advance(outer);
        if (progress->isCancelled())
            break;
    }
    return produced;
}

void PlotGenerator::setUp(
    LayerCreatorBase &creator, const PlotDef &plot, const View::LayerSettings &layer) const
{
    creator.dataProvider = m_provider;
    creator.colorMaps = m_colorMaps;
    creator.plotDef = plot;
    creator.crs = m_projectCrs;
    creator.layerSettings = layer;
    creator.plotLayers = plot.layers;
    creator.configured();
}

bool PlotGenerator::generatePlot(const PlotDef &definition, Util::IProgress &outer)
{
    if (!definition.hasBoundary())
        return false;
    const PlotDef plot = m_definitions.resolved(definition.name);
    // A bad scale or resolution, or a sheet no writer takes, before any memory is taken.
    if (plot.isImageTooLarge()) {
        m_errors.append(m_progressPrefix + QStringLiteral("The image is too large or has no size"));
        return false;
    }
    const int visible = plot.layers.visibleCount();
    Util::ProgressStepRelay inner(&outer, 2 * visible + 2);
    outer.setText(m_progressPrefix + QStringLiteral("Preparing Image..."));
    std::unique_ptr<QPaintDevice> surface = createSurface(plot, inner);
    if (!surface || cancelled(inner)) {
        if (!surface)
            m_errors.append(m_progressPrefix + QStringLiteral("No drawing surface for the format"));
        return false;
    }
    advance(inner);
    decideSharing(plot);
    for (int i = 0; i < plot.layers.count(); ++i) {
        const View::LayerSettings &layer = plot.layers.at(i);
        if (layer.Visible) {
            outer.setText(m_progressPrefix + QStringLiteral("Creating Layer '")
                + View::layerKindName(layer.Type) + QLatin1Char('\''));
            drawLayer(*surface, plot, layer, inner);
            advance(inner);
        }
        if (cancelled(inner))
            break;
    }
    m_dataCache.clear();
    if (cancelled(inner))
        return false;
    const bool written = writeOutput(*surface, plot, inner);
    advance(inner);
    return written && !cancelled(inner);
}

std::unique_ptr<QPaintDevice> PlotGenerator::createSurface(const PlotDef &plot, Util::IProgress &progress)
{
    progress.setProgress(10);
    std::unique_ptr<QPaintDevice> surface;
    switch (m_options.outputFormat) {
    case PlotOptions::FormatGeoTiff:
    case PlotOptions::FormatPdf: {
        auto image = std::make_unique<QImage>(plot.pixelSize(), QImage::Format_ARGB32_Premultiplied);
        progress.setProgress(50);
        if (image->isNull())
            return nullptr;
        image->setDotsPerMeterX(plot.dotsPerMeter());
        image->setDotsPerMeterY(plot.dotsPerMeter());
        std::memset(image->bits(), 0, size_t(image->sizeInBytes()));
        surface = std::move(image);
        break;
    }
    case PlotOptions::FormatDxf:
        surface = std::make_unique<GDALWrapper::GDALPaintDevice>(plot.viewPort());
        break;
    case PlotOptions::FormatSvg:
        surface = std::make_unique<QPicture>();
        break;
    default:
        return nullptr;
    }
    progress.setProgress(100);
    return surface;
}

void PlotGenerator::decideSharing(const PlotDef &plot)
{
    m_dataCache.clear();
    m_sharedData = false;
    std::set<DataKey> seen;
    for (int i = 0; i < plot.layers.count() && !m_sharedData; ++i) {
        const View::LayerSettings &layer = plot.layers.at(i);
        if (!layer.Visible)
            continue;
        const std::shared_ptr<LayerCreatorBase> creator = createLayerCreator(layer.Type);
        setUp(*creator, plot, layer);
        const GridRequest request = creator->gridRequest();
        if (request.attribute == 0)
            continue;
        if (!seen.insert(DataKey(request.cellSize, request.wantsGrid)).second)
            m_sharedData = true;
    }
}

std::shared_ptr<Grid::Grid> PlotGenerator::dataFor(
    const GridRequest &request, const PlotDef &plot, Util::IProgress &progress)
{
    if (request.attribute == 0 || !m_provider)
        return nullptr;
    const DataKey key(request.cellSize, request.wantsGrid);
    if (m_sharedData) {
        const auto found = m_dataCache.find(key);
        if (found != m_dataCache.end())
            return found->second;
    }
    std::shared_ptr<Grid::Grid> data = m_provider->plotGrid(
        request.wantsGrid, request.cellSize, plot.boundary.boundingRect(), &progress);
    if (m_sharedData)
        m_dataCache[key] = data;
    return data;
}

void PlotGenerator::drawLayer(QPaintDevice &surface, const PlotDef &plot,
    const View::LayerSettings &layer, Util::ProgressStepRelay &inner)
{
    const std::shared_ptr<LayerCreatorBase> creator = createLayerCreator(layer.Type);
    if (cancelled(inner))
        return;
    setUp(*creator, plot, layer);
    const std::shared_ptr<Grid::Grid> data = dataFor(creator->gridRequest(), plot, inner);
    if (cancelled(inner))
        return;
    advance(inner);
    // A layer that cannot draw leaves the others; the plot goes on.
    if (creator->draw(surface, data, &inner) && creator->hasSideFile())
        creator->writeSideFile(m_options.outputFolder, plot.name + m_options.suffix, &inner);
}

bool PlotGenerator::writeOutput(QPaintDevice &surface, const PlotDef &plot, Util::IProgress &progress)
{
    const QString path = m_options.outputFilePath(plot.name);
    progress.setText(m_progressPrefix + QStringLiteral("Writing Output ") + path);
    bool written = false;
    QString reason;
    switch (m_options.outputFormat) {
    case PlotOptions::FormatGeoTiff:
        written = writeGeoTiff(static_cast<QImage &>(surface), plot, path, progress, &reason);
        break;
    case PlotOptions::FormatPdf:
        written = writePdf(static_cast<QImage &>(surface), plot, path, progress, &reason);
        break;
    case PlotOptions::FormatDxf:
        written = writeDxf(surface, path, progress, &reason);
        break;
    case PlotOptions::FormatSvg:
        written = writeSvg(surface, plot, path, &reason);
        break;
    default:
        break;
    }
    if (!written && !progress.isCancelled())
        m_errors.append(reason.isEmpty() ? QStringLiteral("%1 could not be written").arg(path)
                                         : QStringLiteral("%1 could not be written: %2").arg(path, reason));
    return written;
}

bool PlotGenerator::writeGeoTiff(const QImage &image, const PlotDef &plot, const QString &path,
    Util::IProgress &progress, QString *reason)
{
    GDALWrapper::ImageExporter exporter(&image, plot.boundary, m_projectCrs);
    exporter.driverName = m_options.driverName();
    exporter.writeWorldFileEnabled = true;
    exporter.writeKmlEnabled = true;
    for (const auto &option : m_options.creationOptions())
        exporter.creationOptions.insert(option.first, option.second);
    const bool written = exporter.exportTo(path, &progress);
    *reason = exporter.errorText();
    return written;
}

bool PlotGenerator::writePdf(const QImage &image, const PlotDef &plot, const QString &path,
    Util::IProgress &progress, QString *reason)
{
    progress.setProgress(10);
    Util::FileReplacement file(path);
    if (!file.open()) {
        *reason = file.errorString();
        return false;
    }
    QPdfWriter writer(&file);
    writer.setResolution(int(plot.dpi));
    writer.setPageOrientation(QPageLayout::Portrait);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setPageSize(QPageSize(plot.paperSizeMM(), QPageSize::Millimeter));
    progress.setProgress(50);
    const bool written = paintToFile(writer, file, reason, [&](QPainter &painter) {
        painter.drawImage(0, 0, image);
    });
    progress.setProgress(90);
    return written;
}

bool PlotGenerator::writeDxf(
    QPaintDevice &surface, const QString &path, Util::IProgress &progress, QString *reason)
{
    const auto &device = static_cast<const GDALWrapper::GDALPaintDevice &>(surface);
    GDALWrapper::VectorExporter exporter { Math::CRSDef() };
    if (!exporter.create(path, QStringLiteral("DXF"))) {
        *reason = exporter.errorText();
        return false;
    }
    const std::vector<Util::CadObject> &objects = device.objects().objects;
    bool complete = true;
    for (size_t i = 0; i < objects.size(); ++i) {
        const Util::CadObject &object = objects[i];
        if (object.vertexCount() == 1 && !object.name.isEmpty())
            complete = exporter.addCadObject(object) && complete;
        else if (!object.lines.empty())
            complete = exporter.addLine(object.lines.front(), object.name, object.style.penColor) && complete;
        if (progress.setProgress(int(i * 100 / objects.size())))
            break;
    }
    if (progress.isCancelled()) {
        exporter.discard();
        return false;
    }
    bool closed = false;
    runOnPool([&exporter, &closed] { closed = exporter.close(); });
    if (!closed)
        *reason = exporter.errorText();
    return closed && complete && fileWritten(path);
}

bool PlotGenerator::writeSvg(
    QPaintDevice &surface, const PlotDef &plot, const QString &path, QString *reason)
{
    auto &picture = static_cast<QPicture &>(surface);
    Util::FileReplacement file(path);
    if (!file.open()) {
        *reason = file.errorString();
        return false;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(QSize(2000, 2000));
    generator.setViewBox(QRect(0, 0, 2000, 2000));
    generator.setTitle(plot.name);
    generator.setDescription(plot.layerSummary(true));
    return paintToFile(generator, file, reason, [&](QPainter &painter) {
        painter.drawPicture(0, 0, picture);
    });
}

} // namespace Tvl::Plotting
