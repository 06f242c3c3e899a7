/*
 * Declares a plot widget's interface to its host and the state it keeps between messages. Settings
 * come in as a QVariantMap or as a typed record, configuration and messages arrive through the
 * overridden handlers, and the private draw, track and altitude methods take single ping, object
 * and vehicle results. The items drawn for one system are grouped in a PlotSet, while the curve
 * getters give them out by system id. The selection, the poses and the plot sets are members, so
 * the methods share them instead of passing them along.
 */
#pragma once

#include "displaybase/OrvixWidgetBase.h"
#include "displays/pingresult/PingBlockingAddIn.h"
#include "displays/pingresult/sPingResultSettings.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <QPointF>

#include <map>
#include <vector>

// Forward declarations are enough here because the header uses these types through pointers and
// references alone. The add-in, the settings record and the survey configuration are held by
// value, so their headers must be included in full.
class QAction;
class QCPCurve;
class QCPGraph;
class QCPItemText;
class QLabel;

namespace Tvl::Data {
class DetectedObject;
class PingResult;
class VehiclePosResult;
}
namespace Tvl::View {
class TvlProfilePlot;
}
namespace Tvl::Widgets {
class QCheckComboBox;
}

namespace Display {

// The newest ping of each chosen sounding system from above or from behind, with its
// rejected beams, uncertainty band, detected objects, grid lines, draggable blocking limits
// and the altitude.
class PingResultWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    // Where a vehicle's centre was last: heading, height above water, easting, northing, height.
    struct Pose
    {
        double heading = 0.0;
        double heightWL = 0.0;
        double easting = 0.0;
        double northing = 0.0;
        double height = 0.0;
    };
    struct StatusEntry
    {
        int systemId = 0;
        int pingNumber = 0;
        int beamCount = 0;
        int rejectedCount = 0;
    };

    explicit PingResultWidget(QWidget *parent = nullptr);
    ~PingResultWidget() override;

    int displayType() const override { return 104; }
    QString displayName() const override { return QStringLiteral("Ping Result"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    std::vector<int> subscribedDataKinds() const override { return {100, 101}; }
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    // Gives a reference to the widget's own record, so a later change of settings shows through
    // it. Copy the record first to edit it and pass it to applySettings.
    const sPingResultSettings &settings() const { return m_settings; }
    // Takes a new record and rebuilds when it differs.
    void applySettings(const sPingResultSettings &settings);
    const std::vector<int> &selection() const { return m_selection; }
    const std::vector<int> &availableSystems() const { return m_availableIds; }
    int trackingSystem() const { return m_trackingId; }
    QString statusText() const;
    // The plot and label pointers start out null, and the widget keeps them; a caller must not
    // delete them.
    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }
    Blocking::PingBlockingAddIn &blockingAddIn() { return m_addIn; }
    QCPItemText *altitudeLabel() const { return m_altitude; }
    // Accepted, rejected and reference-point curves of a drawn system; null when not drawn.
    QCPCurve *acceptedCurve(int systemId) const;
    QCPCurve *rejectedCurve(int systemId) const;
    QCPCurve *referenceCurve(int systemId) const;
    QCPCurve *objectCurve(int systemId) const;
    QCPCurve *gridMeanCurve(int systemId) const;
    bool hasTpuBand(int systemId) const;
    QString cursorText(const QPointF &position) const;

    void rebuild();
    void zoomAll();

private:
    // The pointers start null, so an item that was not made for this system stays null and has to
    // be tested before use. The struct has no destructor: dropping a PlotSet does not delete the
    // items it points to.
    struct PlotSet
    {
        int systemId = 0;
        QCPCurve *reference = nullptr;
        QCPCurve *accepted = nullptr;
        QCPCurve *rejected = nullptr;
        QCPGraph *bandUpper = nullptr;
        QCPGraph *bandLower = nullptr;
        QCPCurve *objects = nullptr;
        QCPCurve *gridRef = nullptr;
        QCPCurve *gridMean = nullptr;
    };

    void buildForm();
    bool applyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void reconcileSelection();
    void refillSelector();
    // Returns a pointer, not a copy. Don't hold it across a change to m_sets, as a vector that
    // grows or is cleared leaves pointers to its elements dangling.
    const PlotSet *plotSetOf(int systemId) const;
    bool isSelected(int systemId) const;
    Pose referencePose() const;
    void updatePoses(const Tvl::Data::VehiclePosResult &result);
    bool drawPing(const Tvl::Data::PingResult &ping);
    bool drawObject(const Tvl::Data::DetectedObject &object);
    void track(const Tvl::Data::PingResult &ping);
    void updateAltitude(const Tvl::Data::PingResult &ping);
    void placeAltitudeLabel();
    // The tags come by value, so the handler has its own list even if the sender's pair changes
    // during the call.
    void onPairChanged(std::vector<int> tags, Tvl::SurveyConfig::eBlockingParameter param,
        double dMin, double dMax);
    void onShowRejections(bool on);
    void onTrackData(bool on);
    void onSelectorChanged(const std::vector<int> &ids);
    void onSetup();
    void onRightButtonUp(QPointF position, QPoint screen);

    // A member the plot only borrows: it goes with the members, before the plot widget.
    Blocking::PingBlockingAddIn m_addIn;
    sPingResultSettings m_settings;
    std::vector<int> m_selection;
    std::vector<int> m_availableIds;
    QStringList m_availableNames;
    std::map<int, int> m_centreLocation;
    // Look an id up with find: indexing a std::map with an unknown id inserts an all-zero Pose,
    // which would pass for a real position.
    std::map<int, Pose> m_poses;
    std::vector<PlotSet> m_sets;
    std::vector<StatusEntry> m_status;
    int m_trackingId = 0;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    // Needed beside m_configuration because that member exists as a default object from the start
    // and can't be null.
    bool m_configured = false;
    std::vector<double> m_across;

    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QCPItemText *m_altitude = nullptr;
    QLabel *m_statusLabel = nullptr;
    Tvl::Widgets::QCheckComboBox *m_selector = nullptr;
    QAction *m_actionSetup = nullptr;
    QAction *m_actionShowRejections = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionClear = nullptr;
    QAction *m_actionTrackData = nullptr;
};

} // namespace Display
