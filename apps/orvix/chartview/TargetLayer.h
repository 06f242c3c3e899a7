#pragma once

#include "chartview/TargetDrawSettings.h"
#include "math/OrientedBox2D.h"
#include "util/ViewPortInfo.h"
#include "view/TvlPlotLayer.h"

#include <QFutureWatcher>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <functional>
#include <memory>

class TargetAccess;

// The chart's AIS targets: painted once a second into an image on the global thread pool,
// one render at a time; between renders the last image is moved with the view. A right
// click selects a target and shows its report; a right click on the report opens the
// target's ship page.
class TargetLayer : public Tvl::View::TvlPlotLayer
{
    Q_OBJECT

public:
    struct render_result_t
    {
        bool targetsRendered = false;
        bool infoRendered = false;
        bool selectedHidden = false;
        std::shared_ptr<QImage> targetsImage;
        std::shared_ptr<QImage> infoImage;
        Tvl::Math::OrientedBox2D area;
        QRectF infoRect;
    };

    // Without a store the process-wide one; without a clock the process clock.
    explicit TargetLayer(QObject *parent = nullptr, TargetAccess *store = nullptr,
        std::function<double()> clock = {});
    ~TargetLayer() override;

    bool updateViewPort(const Tvl::Util::ViewPortInfo &viewPort) override;
    void paint(QPainter *painter) override;
    Tvl::Math::Rect2D boundingRect() const override;
    void refresh() override;
    void clear() override;
    int32_t paintPass() const override { return 1; }
    void mouseReleaseEvent(QMouseEvent *event) override;
    void applySettings(const QVariantMap &settings) override;
    QVariantMap settings() const override;

    const TargetDrawSettings &drawSettings() const { return m_drawSettings; }
    int selectedMmsi() const { return m_selected; }
    bool renderBusy() const { return m_busy; }
    const Tvl::Util::ViewPortInfo &viewPort() const { return m_viewPort; }
    // Where ship pages are opened; the desktop's handler unless replaced.
    void setUrlOpener(std::function<void(const QString &)> opener);
    static QString shipPagePrefix();

    void onTimer();
    void startRender();

private:
    void onRenderFinished();

    TargetDrawSettings m_drawSettings;
    QImage m_targetsImage;
    Tvl::Math::OrientedBox2D m_area;
    QImage m_infoImage;
    QRectF m_infoRect;
    int m_selected = 0;
    QTimer m_timer;
    bool m_busy = false;
    std::shared_ptr<QImage> m_backTargets;
    std::shared_ptr<QImage> m_backInfo;
    Tvl::Util::ViewPortInfo m_viewPort;
    // The running render's watcher, null between renders.
    QFutureWatcher<render_result_t> *m_watcher = nullptr;
    TargetAccess *m_store;
    std::function<double()> m_clock;
    std::function<void(const QString &)> m_openUrl;
};
