#pragma once

#include "math/Rect2D.h"
#include "util/areas/CadObjectCollection.h"
#include "view/OpenGL2DCanvas.h"
#include "view/TvlPlotLayer.h"

#include <QColor>
#include <QDateTime>
#include <QFutureWatcher>
#include <QImage>
#include <QPolygonF>
#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class QFileSystemWatcher;

namespace Tvl::ViewLayers {

// The line work of a CAD or other vector file, in the file's own coordinates. The file is
// read on the thread pool and watched for changes; the drawing of the current view is made
// once into a view-sized image, in software or through an off-screen OpenGL canvas.
class CadLayer : public View::TvlPlotLayer
{
    Q_OBJECT

public:
    CadLayer(std::shared_ptr<Util::CadObjectCollection> objects, QObject *parent = nullptr);
    explicit CadLayer(QObject *parent = nullptr);
    ~CadLayer() override;

    // Starts a background read unless this file, unchanged, is already shown; true when started.
    bool importFile(const QString &fileName);

    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    // Waits for a running read, then draws straight onto the painter.
    bool render(
        const Util::ViewPortInfo &viewPort, QPainter *painter, Util::IProgress *progress) override;
    void paint(QPainter *painter) override;
    Math::Rect2D boundingRect() const override;
    void refresh() override;
    void clear() override { m_image = QImage(); }
    int32_t paintPass() const override { return 1; }
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    bool isLoading() const { return m_loading; }
    bool softRendering() const { return m_softRendering; }
    const QImage &image() const { return m_image; }
    int penWidth() const { return m_penWidth; }
    // What the off-screen OpenGL canvas obtained ("OpenGL V" and the version, or why not).
    const QString &canvasInfo() const { return m_canvas.info(); }
    const std::shared_ptr<Util::CadObjectCollection> &objects() const { return m_objects; }

private slots:
    void onFinishImportCadfile();

private:
    struct DrawItem
    {
        QString name;
        QColor color;
        QVector<QPolygonF> polygons;
        Math::Rect2D bounds;
    };

    // Runs on the thread pool; touches nothing of the layer.
    static std::shared_ptr<Util::CadObjectCollection> readFile(const QString &fileName);
    void takeRead(QFutureWatcher<std::shared_ptr<Util::CadObjectCollection>> *watcher);
    void onFileChanged();
    void buildDrawCache();
    void drawObjects(QPainter *painter) const;
    void emitUpdate();

    std::vector<DrawItem> m_drawCache;
    View::OpenGL2DCanvas m_canvas;
    std::shared_ptr<Util::CadObjectCollection> m_objects;
    QImage m_image;
    QColor m_singleColor = Qt::blue;
    bool m_useSingleColor = false;
    int m_penWidth = 2;
    bool m_showLabels = true;
    QString m_fileName;
    QDateTime m_fileTime;
    bool m_loading = false;
    bool m_softRendering = false;
    QFileSystemWatcher *m_watcher = nullptr;
    QFutureWatcher<std::shared_ptr<Util::CadObjectCollection>> *m_pendingRead = nullptr;
};

} // namespace Tvl::ViewLayers
