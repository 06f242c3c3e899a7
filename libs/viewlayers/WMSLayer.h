#pragma once

#include "geodesy/TileLevelSet.h"
#include "geodesy/WMSImageCreator.h"
#include "viewlayers/TileLayer.h"

#include <QFutureWatcher>
#include <QTimer>

#include <functional>
#include <memory>

namespace Tvl::ViewLayers {

// A web map service's image of the settled view as the view's background: one image the size
// of the view, built on the thread pool 200 ms after the view stops changing.
class WMSLayer : public TileLayer
{
    Q_OBJECT

public:
    using Result = GDALWrapper::WMSImageCreator::sResult;
    using Result_Ptr = std::shared_ptr<Result>;
    // The worker's part: map source, alpha, CRS, view port.
    using BuildFunction =
        std::function<Result_Ptr(int, int, Math::CRSDef, Util::ViewPortInfo, Math::Rect2D *)>;

    static constexpr int BuildDelayMs = 200;

    explicit WMSLayer(QObject *parent = nullptr);
    ~WMSLayer() override;

    void setCrs(const Math::CRSDef &crs) override;
    // Stores a changed view and (re)starts the build timer.
    bool updateViewPort(const Util::ViewPortInfo &viewPort) override;
    bool render(const Util::ViewPortInfo &viewPort, QPainter *painter,
        Util::IProgress *progress) override;
    void clear() override;
    int32_t paintPass() const override { return 1; }
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    // ceil(opacity × 2.55), held to 0..255.
    static int alphaFor(int opacity);
    // The service's image through the web-map image creator.
    static Result_Ptr buildImage(
        int mapSource, int alpha, Math::CRSDef crs, Util::ViewPortInfo viewPort, Math::Rect2D *);

    // Replaces the worker's part, so that tests reach no service.
    void setBuildFunction(BuildFunction function) { m_build = std::move(function); }
    bool isBuilding() const { return m_buildRunning; }
    bool isBuildPending() const { return m_timer.isActive(); }
    int buildsStarted() const { return m_buildsStarted; }
    const Util::TileLevelSet &tileLevels() const { return m_tileLevels; }

signals:
    void OnViewPortChanged(Tvl::Util::ViewPortInfo viewPort);
    void OnLevelChanged(int level);

public slots:
    void onFinishBuildTask();

private:
    void startBuild();
    void finishBuild(QFutureWatcher<Result_Ptr> *watcher);
    static Math::Rect2D worldRectOf(const Result &result);

    Util::TileLevelSet m_tileLevels;
    int m_mapSource = 2;
    int m_opacity = 100;
    bool m_buildRunning = false;
    QTimer m_timer;
    BuildFunction m_build;
    int m_buildsStarted = 0;
    // The build under way; null when none.
    QFutureWatcher<Result_Ptr> *m_watcher = nullptr;
};

} // namespace Tvl::ViewLayers
