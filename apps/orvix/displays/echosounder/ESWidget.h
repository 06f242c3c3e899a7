#pragma once

#include "displaybase/OrvixWidgetBase.h"
#include "displays/echosounder/SbeTraceLayer.h"
#include "displays/echosounder/sESSettings.h"
#include "sbe/SbeFixMark.h"
#include "sbe/widgets/SbeFixLayer.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "view/colormaps/ColorMapCollection.h"

#include <QPointF>

#include <map>
#include <vector>

class QAction;
class QCPCurve;

namespace Tvl::View {
class TvlProfilePlot;
}
namespace Tvl::Sbe {
class TracePlot;
}

namespace Display {

class ESContentReply;

// The echosounder display: a scrolling echogram of up to two single-beam channels with the
// sounding lines, rejected soundings, grid reference heights and fix marks.
class ESWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    struct TrackPoint
    {
        double easting = 0.0;
        double northing = 0.0;
        double height = 0.0;
        double time = 0.0;
    };

    explicit ESWidget(QWidget *parent = nullptr);
    ~ESWidget() override;

    void setColorMapCollection(const Tvl::View::ColorMapCollection &collection) override;
    int displayType() const override { return 107; }
    QString displayName() const override { return QStringLiteral("ESWidget"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    OrvixWidgetWorker *createWorker(int queueLimit) override;
    void onOwnContent(const Tvl::OrvixShared::GuiMessage &message) override;
    Tvl::OrvixShared::GuiMessage createRequest() override;

    const sESSettings &settings() const { return m_settings; }
    void applySettings(const sESSettings &settings);
    void drawReply(const ESContentReply &reply);
    void clearDisplay();
    QString cursorText(const QPointF &position) const;
    // Easting and northing at time x between the channel-1 soundings around it; false, with
    // the warning shown, when x lies outside them.
    bool trackPositionAt(double time, double &easting, double &northing);
    // A geo-locator at the track position of the clicked time and the clicked height, through
    // the edit dialog; false when outside the track or cancelled.
    bool addGeoLocatorAt(const QPointF &position);

    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }
    SbeTraceLayer &traceLayer() { return m_traceLayer; }
    const std::vector<QCPCurve *> &curves() const { return m_curves; }
    Tvl::Sbe::TracePlot *tracePlot() const { return m_tracePlot; }
    Tvl::Sbe::SbeFixLayer &fixLayer() { return m_fixLayer; }
    const Tvl::Sbe::SbeFixMap &fixMarks() const { return m_fixMarks; }
    // Runs the set-up dialog; Apply takes effect at once, OK when something differs.
    void runSetup();

signals:
    // The warning of a failed position look-up, for the message box.
    void warning(QString title, QString text);

private:
    void buildForm();
    bool validateSystems(bool fill);
    void apply();
    void preparePlot();
    void onRightButtonUp(QPointF position, QPoint screen);
    void drawTraces(const ESContentReply &reply);

    // Members the plot only borrows: they go before the plot widget.
    SbeTraceLayer m_traceLayer;
    Tvl::Sbe::SbeFixLayer m_fixLayer;
    sESSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::View::ColorMapCollection m_colorMaps;
    Tvl::Sbe::SbeFixMap m_fixMarks;
    std::vector<TrackPoint> m_track;
    std::vector<QCPCurve *> m_curves;
    bool m_clearRequest = false;

    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    Tvl::Sbe::TracePlot *m_tracePlot = nullptr;
    QAction *m_actionSetup = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionClear = nullptr;
    QAction *m_actionTrack = nullptr;
};

} // namespace Display
