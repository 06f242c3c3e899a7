/*
 * Holds the state and interface of a Qt widget that draws a vertical section on one plot.
 * Positions enter through updateVehicle and are kept per vehicle in a map, while the layer, cable
 * and measurement lists hold the plot items and the data behind them. The settings, the survey
 * configuration, the vehicle map and the shared section geometry are common state for the drawing
 * methods. Cables and measurements have their own update methods that take a set of changed ids,
 * so a new position need not lead to a full rebuild.
 */
#pragma once

#include "acquisition/settings/GlobalSettings.h"
#include "data/results/PingResult.h"
#include "data/results/VehiclePosResult.h"
#include "displaybase/OrvixWidgetBase.h"
#include "displays/profile/ProfileLayerCurve.h"
#include "displays/profile/sProfileSettings.h"
#include "math/AcrossCalculator.h"
#include "math/Point3D.h"
#include "math/RotationMatrix3.h"
#include "modules/vehicles/VehiclePosAligner.h"
#include "surveyconfig/SurveyConfiguration.h"

#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

// Declarations are enough here because these types appear only as pointers; code that uses their
// members must include the full headers.
class QAction;
class QCPCurveEx;
class QCPItemLine;
class QCPItemText;

namespace Tvl::Data {
class DredgeResult;
}
namespace Tvl::View {
class TvlProfilePlot;
}

namespace Display {

// The cross-section display: vehicle outlines, cables, grid layers, the safety and water
// lines and measurements in the vertical plane through a reference point.
class ProfileWidget : public OrvixWidgetBase
{
    Q_OBJECT

public:
    struct VehicleEntry
    {
        // 0 stands for no vehicle, as in the tuple that updateVehicle returns.
        int vehicleId = 0;
        bool holdsReference = false;
        bool isDredgeTool = false;
        Tvl::Data::VehiclePosResult position;
        std::vector<Tvl::Math::Point3D> silhouettePoints;
        std::vector<Tvl::Math::Point3D> bladePoints;
        Tvl::Math::Point3D deepestPoint;
        Tvl::Math::Point3D closestPoint;
        Tvl::SurveyConfig::VehicleShape shape;
        // Plain pointers: destroying or copying an entry neither deletes nor duplicates the
        // curves, so a copy refers to the same plot items.
        std::vector<QCPCurveEx *> shapeCurves;
        QCPCurveEx *bladeCurve = nullptr;
    };
    // A cable as drawn. sProfileCable stores location ids alone, so the vehicle id at both ends is
    // kept here beside the location id.
    struct CableCurve
    {
        QCPCurveEx *curve = nullptr;
        int fromVehicleId = 0;
        int fromLocationId = 0;
        int toVehicleId = 0;
        int toLocationId = 0;
        std::vector<double> keys;
        std::vector<double> values;
    };
    struct MeasEnd
    {
        int type = 0;
        // 0 is both the default and a valid first index, so it cannot by itself mark an end
        // without a layer.
        int layerIndex = 0;
        int vehicleId = 0;
        int locationId = 0;
        Tvl::Math::Point3D point;
        double time = 0.0;
    };
    struct MeasItems
    {
        // Null until the items are created, and not deleted along with this struct.
        QCPItemLine *line = nullptr;
        QCPItemLine *leader = nullptr;
        QCPItemText *label = nullptr;
        MeasEnd from;
        MeasEnd to;
    };

    explicit ProfileWidget(QWidget *parent = nullptr);
    ~ProfileWidget() override;

    int displayType() const override { return 109; }
    QString displayName() const override { return QStringLiteral("Profile"); }
    QVariantMap getSettings() const override;
    void setSettings(const QVariantMap &settings) override;
    void onDisplaySetOpened(const QVariantMap &settings) override;
    void initialise(const DisplayInit &init) override;
    void onSurveyConfiguration(
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    std::vector<int> subscribedDataKinds() const override { return { 100, 101 }; }
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    bool setSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void rebuild();
    // (vehicle id or 0, holds the reference, visible)
    std::tuple<int, bool, bool> updateVehicle(const Tvl::Data::VehiclePosResult &result);
    void onDredgeResult(const Tvl::Data::DredgeResult &result);
    void drawVehicleShapes(int vehicleId);
    bool updateCables(const std::set<int> &changed, bool all);
    bool trackReference();
    void rebuildProfileLayers();
    void updateProfiles();
    void rebuildMeasurements();
    bool updateMeasurements(const std::set<int> &changed, bool all);
    void layoutMeasurements();
    // What the set-up dialog gives back after OK; rebuilds only on a change.
    bool applySetup(const sProfileSettings &settings);

    const sProfileSettings &settings() const { return m_settings; }
    // Null while no geometry is set. The caller gets no ownership, so the pointer must not be kept
    // past a replacement of m_frame.
    const Tvl::Math::AcrossCalculator *frame() const { return m_frame.get(); }
    const std::map<int, VehicleEntry> &vehicles() const { return m_vehicles; }
    const std::vector<ProfileLayerCurve> &layerCurves() const { return m_layerCurves; }
    // Refers to the live vector: pointers to its elements become invalid when it grows or is
    // cleared.
    const std::vector<CableCurve> &cableCurves() const { return m_cableCurves; }
    const std::vector<MeasItems> &measItems() const { return m_measItems; }
    // The plot itself is not const, so a caller holding a const widget can still change it.
    Tvl::View::TvlProfilePlot *plot() const { return m_plot; }
    int rebuildCount() const { return m_rebuilds; }
    QMenu *buildContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    // Runs the set-up dialog; false on Cancel. Tests answer it themselves.
    virtual bool editSettings(sProfileSettings &settings);

private:
    void buildForm();
    void setUpPlot();
    void chooseDefaultReference();
    // Check the result for null before use.
    const VehicleEntry *referenceEntry() const;
    bool referencePosition(const VehicleEntry &entry, Tvl::Math::Point3D &position) const;
    QPointF sectionPoint(const Tvl::Math::Point3D &vehicleFrame,
        const Tvl::Math::RotationMatrix3 &rotation,
        const Tvl::Data::VehicleOffsetPosition &base) const;
    std::vector<int> shapeLineIndices(const Tvl::SurveyConfig::Vehicle &vehicle) const;
    // Works on end in place, whereas the opposite end is read only.
    bool resolveEnd(MeasEnd &end, const MeasEnd &other, const std::set<int> &changed, bool all);
    void showCursor(QPointF position);
    void zoomAll();
    void zoomBy(double factor);

    sProfileSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    Tvl::OrvixShared::GlobalSettings m_globals;
    // Keyed by an ordered map, whose entries stay at the same address while others are added or
    // removed.
    std::map<int, VehicleEntry> m_vehicles;
    std::vector<ProfileLayerCurve> m_layerCurves;
    Tvl::Data::PingResult m_samplePing;
    std::vector<CableCurve> m_cableCurves;
    std::vector<MeasItems> m_measItems;
    VehiclePosAligner m_aligner;
    // Points to a const object, so new geometry means swapping the pointer; anyone still sharing
    // the old one keeps a consistent frame.
    std::shared_ptr<const Tvl::Math::AcrossCalculator> m_frame;
    int m_rebuilds = 0;

    Tvl::View::TvlProfilePlot *m_plot = nullptr;
    QAction *m_actionSetup = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionZoomIn = nullptr;
    QAction *m_actionZoomOut = nullptr;
    QAction *m_actionTrack = nullptr;
    QAction *m_actionOrtho = nullptr;
};

} // namespace Display
