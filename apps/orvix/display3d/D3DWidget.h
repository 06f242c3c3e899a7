/*
 * Declares the display widget as the framework sees it, together with the state that links survey
 * ids to scene objects. The framework calls initialise first, then passes message batches of the
 * subscribed kinds to onDefaultContent and changes to the two configuration hooks. VehicleEntry
 * and FanEntry translate a vehicle or system id into the id of its object in the view, and
 * applySettings renews both. The slots for user actions are public, so they can also be called
 * directly.
 */
#pragma once

#include "data/results/VehiclePosResult.h"
#include "display3d/D3DSettings.h"
#include "displaybase/OrvixWidgetBase.h"
#include "math/Point3D.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "view3d/view/View3DProperties.h"

#include <QPoint>
#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QAction;
class QToolBar;

namespace Tvl::Data {
class PingResult;
}
namespace Tvl::OrvixShared {
class GlobalSettings;
}
namespace Tvl::VTKWidgets {
class Widget3DViewDynamic;
}
namespace Tvl::Widgets {
class QCheckComboBox;
class QToolBarComboBox;
}

// Orvix's 3-D display (type 110): the running survey's soundings in a rolling buffer, the
// vehicles as models, beam fans, tracking and auto range.
class D3DWidget : public Display::OrvixWidgetBase
{
    Q_OBJECT

public:
    explicit D3DWidget(QWidget *parent = nullptr);
    // Defined in the source file because GlobalSettings is only declared here.
    ~D3DWidget() override;

    int displayType() const override { return 110; }
    QString displayName() const override { return QStringLiteral("3D"); }
    QString displayTypeName() const { return displayName(); }
    QVariantMap getSettings() const override { return saveSettings(); }
    // Loads the settings and sets the camera, but does not run applySettings.
    void setSettings(const QVariantMap &settings) override { restoreSettings(settings); }
    QVariantMap saveSettings() const;
    void restoreSettings(const QVariantMap &map);
    void initialise(const Display::DisplayInit &init) override;
    void onSurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void onGlobalSettings(const Tvl::OrvixShared::GlobalSettings &settings) override;
    // 100 is a ping and 101 a vehicle position; onDefaultContent handles just these two, so a new
    // kind needs a branch there too.
    std::vector<int> subscribedDataKinds() const override { return {100, 101}; }
    void onDefaultContent(const std::vector<Tvl::OrvixShared::OrvixMessage> &messages) override;

    const D3DSettings &settings() const { return m_settings; }
    void replaceSettings(const D3DSettings &settings);
    Tvl::VTKWidgets::Widget3DViewDynamic *view() const { return m_view; }
    // Scene ends of the fan of a system, empty without one.
    std::vector<Tvl::Math::Point3D> fanEnds(int systemId) const;
    // 0 when the vehicle is unknown or hidden.
    int vehicleObjectId(int vehicleId) const;
    // Where information boxes go; a message box unless replaced.
    void setInformer(std::function<void(const QString &)> informer);

    QAction *trackDataAction() const { return m_actionTrackData; }
    void onSetup();
    void onAutoRange();
    void onColorModeChanged(int index);
    void onSystemsChecked(const std::vector<int> &checked);
    void onRecentered(const Tvl::Math::Point3D &center);

private:
    struct VehicleEntry
    {
        int vehicleId = 0;
        int objectId = 0;
        bool visible = true;
        // Survey coordinates, not relative to the view's origin; zero until the first result with
        // a flagged offset position.
        Tvl::Math::Point3D position {0.0, 0.0, 0.0};
        Tvl::Data::VehiclePosResult lastResult;
    };
    struct FanEntry
    {
        int systemId = 0;
        // Stays 0 while beam fans are switched off.
        int fanObjectId = 0;
        bool enabled = true;
    };

    void buildToolBar();
    void applySettings();
    bool applySurveyConfiguration(const Tvl::SurveyConfig::SurveyConfiguration &configuration);
    void fillSystemCombo();
    void syncToolBar();
    void updateVehicle(const Tvl::Data::VehiclePosResult &result);
    void updateBeamFans(const std::map<int, const Tvl::Data::PingResult *> &newestPing);
    bool updateTracking(const std::set<int> &updatedVehicles,
        const std::map<int, const Tvl::Data::PingResult *> &newestPing);
    VehicleEntry *findVehicle(int vehicleId);
    void onRightMouseButtonUp(QPointF coordinates, QPoint screen, int index);

    D3DSettings m_settings;
    Tvl::SurveyConfig::SurveyConfiguration m_configuration;
    // Created in the constructor and later only assigned to, so it is never null.
    std::unique_ptr<Tvl::OrvixShared::GlobalSettings> m_globalSettings;
    std::vector<VehicleEntry> m_vehicles;
    std::map<int, FanEntry> m_fans;
    // Owned through its Qt parent, not deleted here.
    Tvl::VTKWidgets::Widget3DViewDynamic *m_view = nullptr;
    QToolBar *m_toolBar = nullptr;
    QAction *m_actionSetup = nullptr;
    QAction *m_actionShowRejections = nullptr;
    QAction *m_actionZoomAll = nullptr;
    QAction *m_actionClear = nullptr;
    QAction *m_actionTrackData = nullptr;
    QAction *m_actionShading = nullptr;
    QAction *m_actionAutoRange = nullptr;
    Tvl::Widgets::QToolBarComboBox *m_colorModeCombo = nullptr;
    Tvl::Widgets::QCheckComboBox *m_systemCombo = nullptr;
    // Never empty: the constructor gives it a message box and setInformer ignores an empty
    // function.
    std::function<void(const QString &)> m_informer;
    // Written by restoreSettings and given to the view again at the end of initialise.
    Tvl::VTKWidgets::View3DCamera m_restoredCamera;
};
