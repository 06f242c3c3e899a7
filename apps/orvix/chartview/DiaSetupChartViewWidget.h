/*
 * Declares the dialog that edits one chart display's set-up, with its widgets as members. The
 * constructor takes the present set-up, the user changes the widgets, and getSetup builds a new
 * set-up from them. The zoom tool bar values are the exception, as they wait in m_zoomBlock
 * between two runs of their own dialog. Two virtual methods wrap the modal windows, so a subclass
 * can answer them without a user.
 */
#pragma once

#include "chartview/ZoomToolBarSetup.h"
#include "chartview/sChartViewWidgetSetup.h"
#include "math/OrientedBox2D.h"

#include <QDialog>

// Forward declarations are enough here because the members are pointers; the .cpp file includes
// the full types.
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}
namespace Tvl::View {
class ColorMapCollection;
}
namespace Tvl::ViewLayers {
class LayerSettingsManagerWidget;
}
namespace Tvl::Widgets {
class QCheckComboBox;
class QColorComboBox;
} // namespace Tvl::Widgets

// Sets up one chart display: orientation, tracking, which vehicles and markers show, the
// track and coverage lines, the zoom tool bar and the map layers. Apply hands the set-up
// over at once; after OK the display reads it itself.
class DiaSetupChartViewWidget : public QDialog
{
    Q_OBJECT

public:
    // The set-up is read during construction and not written back. The configuration is kept by
    // reference, so it has to outlive the dialog.
    DiaSetupChartViewWidget(const sChartViewWidgetSetup &setup,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration,
        const Tvl::View::ColorMapCollection &colorMaps, const Tvl::Math::OrientedBox2D &viewArea,
        QWidget *parent = nullptr);
    ~DiaSetupChartViewWidget() override;

    sChartViewWidgetSetup getSetup() const;
    bool clearTracks() const;

    void accept() override;
    // Drops the edits but still saves the window state.
    void reject() override;

    void onZoomToolbar();
    void onResetOffset();
    void updateControls();

signals:
    // The flag carries the state of the Clear Track History button, which the set-up itself does
    // not contain.
    void onApply(sChartViewWidgetSetup setup, bool bClearTracks);

protected:
    // The refusal on OK; the tests answer it.
    virtual void refuse(const QString &text);
    // Runs the zoom tool bar dialog; false when it was cancelled.
    virtual bool editZoomToolBar(ZoomToolBarSetup &block);

private:
    void buildForm(bool anchors);
    void fillOrientationCombos();
    // A locationId of 0 asks for a default location.
    void fillTrackedLocations(int vehicleId, int locationId);
    void fillOrientationVehicles(int vehicleId);
    void fillVisibleVehicles(const std::set<int> &hidden);
    void loadControls(const sChartViewWidgetSetup &setup);
    void onButtonClicked(QAbstractButton *button);
    void saveState();
    void restoreState();

    // Not owned; read while the combo boxes are filled and the controls loaded.
    const Tvl::SurveyConfig::SurveyConfiguration &m_configuration;
    // The last confirmed zoom tool bar values, first taken from the constructor's set-up.
    ZoomToolBarSetup m_zoomBlock;
    // This and the widget pointers below are set in buildForm and owned by their Qt parents, so
    // nothing here deletes them.
    QTabWidget *m_tabs = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    QComboBox *m_orientationMode = nullptr;
    QLabel *m_headingVehicleLabel = nullptr;
    QComboBox *m_headingVehicle = nullptr;
    QDoubleSpinBox *m_orientationOffset = nullptr;
    QToolButton *m_resetOffset = nullptr;
    QLabel *m_toleranceLabel = nullptr;
    QComboBox *m_orientationTolerance = nullptr;
    QGroupBox *m_tracking = nullptr;
    QComboBox *m_trackedLocation = nullptr;
    QComboBox *m_trackingTolerance = nullptr;
    // Counts only together with m_tracking and an orientation mode other than 0.
    QCheckBox *m_forwardLooking = nullptr;
    Tvl::Widgets::QCheckComboBox *m_visibleVehicles = nullptr;
    QCheckBox *m_cogArrow = nullptr;
    QCheckBox *m_solMarker = nullptr;
    QCheckBox *m_digPoint = nullptr;
    QCheckBox *m_interVehicle = nullptr;
    QCheckBox *m_blade = nullptr;
    QCheckBox *m_dredgeOutline = nullptr;
    QPushButton *m_zoomButton = nullptr;
    QCheckBox *m_showTrack = nullptr;
    Tvl::Widgets::QColorComboBox *m_trackColor = nullptr;
    QSpinBox *m_trackWidth = nullptr;
    Tvl::Widgets::QColorComboBox *m_badPosColor = nullptr;
    QSpinBox *m_trackHistory = nullptr;
    QGroupBox *m_coverage = nullptr;
    QCheckBox *m_swath = nullptr;
    Tvl::Widgets::QColorComboBox *m_swathColor = nullptr;
    QSpinBox *m_swathWidth = nullptr;
    QCheckBox *m_port = nullptr;
    Tvl::Widgets::QColorComboBox *m_portColor = nullptr;
    QSpinBox *m_portWidth = nullptr;
    QCheckBox *m_stbd = nullptr;
    Tvl::Widgets::QColorComboBox *m_stbdColor = nullptr;
    QSpinBox *m_stbdWidth = nullptr;
    // A checkable button: being down is a request, not an action.
    QPushButton *m_clearTrack = nullptr;
    Tvl::ViewLayers::LayerSettingsManagerWidget *m_layers = nullptr;
};
