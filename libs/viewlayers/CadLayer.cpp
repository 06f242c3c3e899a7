/*
 * Draws the polylines of a CAD file as a plot layer, reading the file on a worker thread and
 * reading it again when it changes on disk. importFile starts a read, and takeRead swaps the
 * finished collection in on the layer's side. Drawing goes through m_drawCache, a flattened copy
 * of the objects. updateViewPort draws it into m_image, which paint only copies to the screen,
 * while render waits for a running read and draws straight to the given painter.
 */
#include "viewlayers/CadLayer.h"

#include "geodesy/cad/CadFileReader.h"
#include "util/IProgress.h"
#include "view/LayerKindRegistry.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QFutureWatcher>
#include <QOpenGLPaintDevice>
#include <QPainter>
#include <QSettings>
#include <QThread>
#include <QtConcurrent>

#include <cstring>

namespace Tvl::ViewLayers {

namespace {

using Collection = std::shared_ptr<Util::CadObjectCollection>;

const QString SoftRenderingKey = QStringLiteral("CadLayer/UseSoftRendering");

// A read needs a sink that neither reports nor stops.
class SilentProgress : public Util::IProgress
{
public:
    // False means carry on; render reads a true from its own sink as a cancel.
    bool setProgress(int) override { return false; }
    bool isCancelled() override { return false; }
};

bool readSoftRenderingSetting()
{
    QSettings settings;
    // Writes the default on first use, so that the key appears in the settings store where it can
    // be edited.
    if (!settings.contains(SoftRenderingKey))
        settings.setValue(SoftRenderingKey, false);
    return settings.value(SoftRenderingKey, false).toBool();
}

} // namespace

// A null collection becomes an empty one, here as in takeRead, so the other methods use m_objects
// without a null test.
CadLayer::CadLayer(Collection objects, QObject *parent)
    : View::TvlPlotLayer(parent)
    , m_objects(objects ? std::move(objects) : std::make_shared<Util::CadObjectCollection>())
{
    View::LayerSettings record;
    record.ID = 0;
    record.Type = View::LayerKindCad;
    record.Visible = true;
    record.ReadOnly = false;
    record.properties = settings();
    m_layerSettings = record;
    m_watcher = new QFileSystemWatcher(this);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &CadLayer::onFileChanged);
    m_softRendering = readSoftRenderingSetting();
}

CadLayer::CadLayer(QObject *parent)
    : CadLayer(nullptr, parent)
{ }

CadLayer::~CadLayer() = default;

// Returns true only if a read was started. A missing file empties the layer and an unchanged one
// is left alone; both return false, which applySettings uses to decide whether it must redraw
// itself.
bool CadLayer::importFile(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) {
        m_fileTime = QDateTime();
        m_objects->objects.clear();
        m_objects->fileTime = QDateTime();
        refresh();
        emitUpdate();
        return false;
    }
    const QDateTime modified = info.lastModified();
    // A file that gave no objects fails this test and is read again at each call.
    if (fileName == m_fileName && !m_objects->objects.empty() && modified == m_fileTime)
        return false;
    m_loading = true;
    m_fileName = fileName;
    // Taken before the read starts, so a write during the read leaves a different time on disk and
    // onFileChanged imports again.
    m_fileTime = modified;
    if (!m_watcher->files().isEmpty())
        m_watcher->removePaths(m_watcher->files());
    // Added anew at each import, because Qt stops watching a path once its file is deleted or
    // replaced.
    m_watcher->addPath(fileName);
    // A child of the layer, so that a layer closed during a read takes its watcher along.
    auto *watcher = new QFutureWatcher<Collection>(this);
    // Connected before setFuture, so that a read that ends at once still has its signal delivered.
    connect(watcher, &QFutureWatcher<Collection>::finished, this, &CadLayer::onFinishImportCadfile);
    watcher->setFuture(QtConcurrent::run(&CadLayer::readFile, fileName));
    m_pendingRead = watcher;
    return true;
}

// Runs on a pool thread and uses nothing of the layer, only the name and a new collection, so it
// may outlast the layer.
Collection CadLayer::readFile(const QString &fileName)
{
    auto collection = std::make_shared<Util::CadObjectCollection>();
    GDALWrapper::CadFileReader reader(fileName, collection.get(), 0, false);
    SilentProgress progress;
    reader.read(&progress);
    return collection;
}

void CadLayer::onFinishImportCadfile()
{
    // QFutureWatcher<T> has no Q_OBJECT macro of its own, hence dynamic_cast and not qobject_cast.
    if (auto *watcher = dynamic_cast<QFutureWatcher<Collection> *>(sender()))
        takeRead(watcher);
}

// Call only for a finished watcher, since result() would block otherwise.
void CadLayer::takeRead(QFutureWatcher<Collection> *watcher)
{
    // Taken once: by its finished signal or by a render that found it done.
    disconnect(watcher, nullptr, this, nullptr);
    Collection result = watcher->result();
    // Deferred, because this may be running inside the watcher's own finished signal.
    watcher->deleteLater();
    // A later import may already have put its own watcher here, which must stay.
    if (watcher == m_pendingRead)
        m_pendingRead = nullptr;
    m_objects = result ? std::move(result) : std::make_shared<Util::CadObjectCollection>();
    // updateViewPort notices new data by the object count alone. If the old and the new file both
    // held 12 objects, the old lines would stay without this.
    m_drawCache.clear();
    m_loading = false;
    refresh();
    emitUpdate();
}

void CadLayer::onFileChanged()
{
    const QFileInfo info(m_fileName);
    // A signal without a new time is ignored. A vanished file passes on to importFile, which
    // empties the layer.
    if (info.exists() && info.lastModified() == m_fileTime)
        return;
    importFile(m_fileName);
}

void CadLayer::emitUpdate()
{
    emit HasUpdate(boundingRect());
}

// Makes one item per object, even for an object without lines, because updateViewPort takes equal
// counts as a sign that the cache is current. Heights are dropped.
void CadLayer::buildDrawCache()
{
    m_drawCache.clear();
    m_drawCache.reserve(m_objects->objects.size());
    for (const Util::CadObject &object : m_objects->objects) {
        DrawItem item;
        item.name = object.name;
        item.color = object.style.penColor;
        for (const Math::PolyLine3D &line : object.lines) {
            QPolygonF polygon;
            polygon.reserve(int(line.count()));
            for (const Math::Point3D &p : line.points()) {
                polygon.append(QPointF(p.x, p.y));
                item.bounds.extendTo(p.x, p.y);
            }
            item.polygons.append(polygon);
        }
        m_drawCache.push_back(std::move(item));
    }
}

void CadLayer::drawObjects(QPainter *painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // Replaces any transform the painter had; the save and restore around the drawing give it back
    // to the caller.
    painter->setWorldTransform(m_viewPort.worldToScreen());
    QPen pen(QBrush(m_singleColor), m_penWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen keeps its width in pixels at every zoom; otherwise the world transform would
    // scale it.
    pen.setCosmetic(true);
    const Math::Rect2D view = m_viewPort.area().boundingRect();
    const QFont font(QStringLiteral("Arial"), 13);
    for (const DrawItem &item : m_drawCache) {
        if (!item.bounds.intersects(view))
            continue;
        for (const QPolygonF &polygon : item.polygons) {
            if (polygon.isEmpty())
                continue;
            pen.setColor(m_useSingleColor ? m_singleColor : item.color);
            painter->setPen(pen);
            painter->drawPolyline(polygon);
            if (m_showLabels && !item.name.isEmpty()) {
                // The label position is mapped by hand and the transform switched off, so that
                // text and circle keep their size and stay upright. This happens per polyline: an
                // object of three lines shows its name three times.
                const QPointF at = painter->worldTransform().map(polygon.first());
                painter->setWorldMatrixEnabled(false);
                painter->setFont(font);
                painter->drawText(at, item.name);
                painter->drawEllipse(at, 3.0, 3.0);
                painter->setWorldMatrixEnabled(true);
            }
        }
    }
    painter->restore();
}

bool CadLayer::updateViewPort(const Util::ViewPortInfo &viewPort)
{
    if (!parent())
        return false;
    // The stored image can be kept only if area and size are the same and there is an image at
    // all.
    bool redraw = !(viewPort.area() == m_viewPort.area()
        && viewPort.screenSize() == m_viewPort.screenSize() && !m_image.isNull());
    const QSize screen = viewPort.screenSize();
    const QSize surface = m_softRendering ? m_image.size() : m_canvas.size();
    const bool resize = screen != surface;
    m_viewPort = viewPort;
    if (m_objects->objects.size() != m_drawCache.size()) {
        buildDrawCache();
        redraw = true;
    }
    if (resize) {
        if (m_softRendering)
            m_image = QImage(screen, QImage::Format_ARGB32_Premultiplied);
        else if (!screen.isEmpty())
            m_canvas.resize(screen);
    }
    if (!redraw && !resize)
        return true;
    if (m_softRendering) {
        if (!m_image.isNull()) {
            // A new QImage has undefined pixels and a kept one still shows the last drawing; zero
            // bytes are fully transparent in this format.
            std::memset(m_image.bits(), 0, size_t(m_image.sizeInBytes()));
            QPainter painter(&m_image);
            drawObjects(&painter);
        }
    } else if (const auto device = m_canvas.beginPaint()) {
        {
            // The inner scope ends the painter before endPaint is called. If the canvas gives no
            // device or no picture, the previous m_image stays.
            QPainter painter(device.get());
            drawObjects(&painter);
        }
        if (const auto drawn = m_canvas.endPaint())
            m_image = drawn->copy();
    }
    return true;
}

bool CadLayer::render(
    const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress)
{
    while (m_loading) {
        // A finished read is taken here, so a sink that processes no events cannot keep
        // this waiting for a finished signal that is never delivered.
        if (m_pendingRead && m_pendingRead->future().isFinished()) {
            takeRead(m_pendingRead);
            break;
        }
        // A sink that processes events can deliver the finished signal inside this call; that
        // clears m_loading and ends the loop.
        const bool cancelled = progress && progress->setProgress(50);
        QThread::msleep(1);
        if (cancelled)
            return false;
    }
    m_viewPort = viewPort;
    if (progress)
        progress->setProgress(70);
    buildDrawCache();
    // A cancel at this point no longer stops the drawing, it only makes the result false.
    const bool cancelled = progress && progress->setProgress(90);
    drawObjects(painter);
    return !cancelled;
}

void CadLayer::paint(QPainter *painter)
{
    if (!m_image.isNull())
        painter->drawImage(QPointF(0.0, 0.0), m_image);
}

// Goes through the objects and not the cache, so it is right even just after the cache was
// cleared. Gives world x and y.
Math::Rect2D CadLayer::boundingRect() const
{
    Math::Rect2D bounds;
    for (const Util::CadObject &object : m_objects->objects)
        for (const Math::PolyLine3D &line : object.lines)
            for (const Math::Point3D &p : line.points())
                bounds.extendTo(p.x, p.y);
    return bounds;
}

// With the view port unchanged, this draws anew only if the cache count differs from the object
// count or there is no image.
void CadLayer::refresh()
{
    updateViewPort(m_viewPort);
}

// Missing keys keep the current value, except that the pen width becomes 2 and a missing file name
// reaches importFile as a file that does not exist.
void CadLayer::applySettings(const QVariantMap &settings)
{
    const QString file = settings.value(QStringLiteral("FileName")).toString();
    const QColor color = settings.contains(QStringLiteral("SingleColor"))
        ? settings.value(QStringLiteral("SingleColor")).value<QColor>()
        : m_singleColor;
    const bool useSingle
        = settings.value(QStringLiteral("UseSingleColor"), m_useSingleColor).toBool();
    const int width = settings.value(QStringLiteral("PenWidth"), 2).toInt();
    const bool labels = settings.value(QStringLiteral("ShowLabels"), m_showLabels).toBool();
    const bool changed = color != m_singleColor || useSingle != m_useSingleColor
        || width != m_penWidth || labels != m_showLabels;
    if (changed) {
        m_singleColor = color;
        m_useSingleColor = useSingle;
        m_penWidth = width;
        m_showLabels = labels;
    }
    // When a read was started, the new style shows once takeRead redraws. Otherwise clearing the
    // cache makes the counts differ, which forces the redraw.
    if (!importFile(file) && changed) {
        m_drawCache.clear();
        refresh();
        emitUpdate();
    }
}

QVariantMap CadLayer::settings() const
{
    // The keys must match those read in applySettings, or a saved layer would lose the value.
    return {
        { QStringLiteral("FileName"), m_fileName },
        { QStringLiteral("SingleColor"), m_singleColor },
        { QStringLiteral("UseSingleColor"), m_useSingleColor },
        { QStringLiteral("PenWidth"), m_penWidth },
        { QStringLiteral("ShowLabels"), m_showLabels },
    };
}

} // namespace Tvl::ViewLayers
