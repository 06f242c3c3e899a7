#include "views/ChartViewExport.h"

#include "views/ChartView.h"

#include "geodesy/export/CadDrawingWriter.h"
#include "geodesy/export/GDALPaintDevice.h"
#include "geodesy/export/ImageExporter.h"
#include "math/PolyLine3D.h"
#include "util/areas/CadObjectCollection.h"
#include "project/ProjectManagement.h"
#include "view/TvlPlotLayer.h"

#include <QImage>
#include <QPainter>

namespace {

Tvl::Math::CRSDef projectCrs(const ChartView &view)
{
    return view.project() ? view.project()->getIndex().getProjectCrs() : Tvl::Math::CRSDef();
}

// The screen clips what lies beyond the view; the drawing keeps only that part too.
Tvl::Util::CadObjectCollection clippedTo(
    const Tvl::Util::CadObjectCollection &objects, const Tvl::Math::OrientedBox2D &area)
{
    const Tvl::Math::PolyLine3D outline = area.toPolyLine();
    Tvl::Util::CadObjectCollection kept;
    kept.fileTime = objects.fileTime;
    for (const Tvl::Util::CadObject &object : objects.objects) {
        Tvl::Util::CadObject clipped = object;
        clipped.lines.clear();
        for (const Tvl::Math::PolyLine3D &line : object.lines) {
            if (line.count() == 1) {
                if (area.containsPoint(line.points().front()))
                    clipped.lines.push_back(line);
            } else if (area.containsLine(line)) {
                clipped.lines.push_back(line);
            } else {
                for (Tvl::Math::PolyLine3D &piece : outline.clipLineInside(line))
                    clipped.lines.push_back(std::move(piece));
            }
        }
        if (!clipped.lines.empty())
            kept.objects.push_back(std::move(clipped));
    }
    return kept;
}

} // namespace

ChartViewExport::ChartViewExport(ChartView &view)
    : m_view(view)
{
}

bool ChartViewExport::exportGeoImage(
    const QString &path, const QString &driverName, Tvl::Util::IProgress *progress)
{
    m_view.replot(QCustomPlot::rpImmediateRefresh);
    // Only the axis rectangle: the view port's area is what it shows.
    const QRect shown = m_view.axisRect() ? m_view.axisRect()->rect() : m_view.rect();
    QImage image = m_view.grab(shown).toImage();
    if (image.size() != m_view.viewPort().screenSize())
        image = image.scaled(m_view.viewPort().screenSize());
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Tvl::GDALWrapper::ImageExporter exporter(&image, m_view.viewPort().area(), projectCrs(m_view));
    exporter.driverName = driverName;
    exporter.writeWorldFileEnabled = true;
    exporter.writeKmlEnabled = true;
    return exporter.exportTo(path, progress);
}

bool ChartViewExport::exportCadDrawing(const QString &path, const QString &driverName)
{
    m_view.replot(QCustomPlot::rpImmediateRefresh);
    // The plot lays itself out again for the device, whose font metrics may give other tick
    // label sizes and so another axis rectangle: a first pass finds the rectangle it uses.
    QRect axisRect = m_view.axisRect() ? m_view.axisRect()->rect() : m_view.rect();
    if (m_view.axisRect()) {
        Tvl::GDALWrapper::GDALPaintDevice probe(m_view.viewPort());
        QCPPainter painter(&probe);
        painter.setMode(QCPPainter::pmVectorized);
        bool laidOut = false;
        // The first layout is the one drawn; the plot lays itself out for the screen after.
        const QMetaObject::Connection connection
            = QObject::connect(&m_view, &QCustomPlot::afterLayout, [&] {
                  if (!laidOut)
                      axisRect = m_view.axisRect()->rect();
                  laidOut = true;
              });
        m_view.toPainter(&painter, m_view.width(), m_view.height());
        QObject::disconnect(connection);
    }
    const Tvl::Util::ViewPortInfo viewPort(m_view.visibleRect(), axisRect.size());
    Tvl::GDALWrapper::GDALPaintDevice device(viewPort);
    const auto paintLayers = [&](QPainter &painter, int pass) {
        for (Tvl::View::TvlPlotLayer *layer : m_view.layers())
            if (layer->isVisible() && layer->paintPass() == pass)
                layer->render(viewPort, &painter, nullptr);
    };
    // As on screen: the layers behind the plot's own content (tracks, lines), then the
    // layers over it. The view port starts at the axis rectangle, the plot at the widget.
    {
        QPainter painter(&device);
        paintLayers(painter, 1);
    }
    {
        QCPPainter painter(&device);
        // Vector output: no half-pixel shift for antialiasing, no rounding to pixels.
        painter.setMode(QCPPainter::pmVectorized);
        painter.translate(-axisRect.topLeft());
        m_view.toPainter(&painter, m_view.width(), m_view.height());
    }
    {
        QPainter painter(&device);
        paintLayers(painter, 0);
    }
    // Back to the screen's layout.
    m_view.replot(QCustomPlot::rpImmediateRefresh);
    return Tvl::GDALWrapper::writeCadDrawing(path,
        driverName.isEmpty() ? QStringLiteral("DXF") : driverName, projectCrs(m_view),
        clippedTo(device.objects(), viewPort.area()));
}
