#pragma once

#include "viewdialog/ViewPropertiesValues.h"

#include "math/CRSDef.h"

#include <QDialog>

#include <memory>
#include <optional>

class ChartView;
class IGlobalSettingsEvaluator;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace Tvl::Util {
class IUserPrompt;
}
namespace Tvl::ViewLayers {
class LayerSettingsManagerWidget;
}
namespace Tvl::Widgets {
class QCheckComboBox;
class QColorComboBox;
class WidgetModificationMonitor;
} // namespace Tvl::Widgets

// "View Properties": the view colours, the chart view's layers, the slice view, the 3-D view and
// the inspection area on pages of their own; one apply hands them all back.
class DiaViewProperties : public QDialog
{
    Q_OBJECT

public:
    // No prompt: message boxes over the dialog.
    DiaViewProperties(const ViewPropertiesValues &values, int startPage, QWidget *parent = nullptr,
        std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);
    // The Chart View page edits the chart view's layers (none: the values' list); a parent that
    // is an IGlobalSettingsEvaluator says which grid layers the project holds.
    DiaViewProperties(ChartView *chartView, const ViewPropertiesValues &values, int startPage,
        QWidget *parent = nullptr, std::shared_ptr<Tvl::Util::IUserPrompt> prompt = nullptr);
    ~DiaViewProperties() override;

    // A given coordinate system reaches every layer page; the Chart View page is set up again,
    // and with reload every page is filled again from the values last given or applied.
    void updateProjectState(bool reload, const std::optional<Tvl::Math::CRSDef> &crs = {});
    // Without a host that is one by parent.
    void setSettingsEvaluator(const IGlobalSettingsEvaluator *evaluator);

    // Fills every page (also after the settings changed elsewhere).
    void setValues(const ViewPropertiesValues &values);
    // The pages read back, each record from its defaults.
    ViewPropertiesValues values() const;
    // What the last successful apply handed over.
    const ViewPropertiesValues &appliedValues() const { return m_applied; }
    int currentPage() const;
    // False, nothing handed over, when no rejection reason or no class would be shown.
    bool apply();
    void restoreDefaults();
    Tvl::Widgets::QCheckComboBox *rejectionReasonsBox() const { return m_cmbRejectionReasons; }
    Tvl::Widgets::QCheckComboBox *classificationsBox() const { return m_cmbClassifications; }

    QTabWidget *tabs() const { return m_tabs; }
    Tvl::ViewLayers::LayerSettingsManagerWidget *layersWidget() const { return m_layers; }
    QComboBox *colorModeCombo() const { return m_cmbColorMode; }
    QRadioButton *pointShadingRadio() const { return m_rbPointShading; }
    QRadioButton *triangulationRadio() const { return m_rbTriangulation; }
    QCheckBox *fixedSunCheck() const { return m_cbFixedSun; }
    QCheckBox *showMeanLineCheck() const { return m_cbShowMeanLine; }
    QSpinBox *meanLineWidthSpin() const { return m_spMeanLineWidth; }
    QCheckBox *autoBearingCheck() const { return m_cbAutoBearing; }
    QDoubleSpinBox *bearingSpin() const { return m_spAzimuth; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

signals:
    void settingsApplied();

public slots:
    void reject() override;

private slots:
    void onButton(QAbstractButton *button);

private:
    void buildForm();
    QWidget *buildColorsPage();
    QWidget *buildChartPage();
    void setupChartPage();
    QWidget *buildSlicePage();
    QWidget *build3DPage();
    QWidget *buildAreaPage();
    void applyLineRule();
    void fillSlice(const Tvl::AppWidgets::SliceViewSettings &s);
    void fill3D(const Tvl::VTKWidgets::View3DProperties &p);
    void fillColors(const Tvl::Sweldra::GlobalColorProperties &c);
    void fillVisibility(const Tvl::View::GlobalPointVisibility &v);
    Tvl::View::GlobalPointVisibility readVisibility() const;
    void fillArea(const Tvl::Util::InspectionArea &a);

    ChartView *m_chart = nullptr;
    const IGlobalSettingsEvaluator *m_evaluator = nullptr;
    ViewPropertiesValues m_applied;
    // The last fill or apply, which a reload shows again.
    ViewPropertiesValues m_filled;
    std::shared_ptr<Tvl::Util::IUserPrompt> m_prompt;
    Tvl::View::GlobalPointVisibility m_visibilityRead;
    Tvl::Widgets::WidgetModificationMonitor *m_monitor = nullptr;
    QTabWidget *m_tabs = nullptr;
    Tvl::ViewLayers::LayerSettingsManagerWidget *m_layers = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbRejectionReasons = nullptr;
    Tvl::Widgets::QCheckComboBox *m_cmbClassifications = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbBackground = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbInspection = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbSelected = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbHole = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbRejections = nullptr;
    QCheckBox *m_cbShowMeanLine = nullptr;
    QSpinBox *m_spMeanLineWidth = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbMeanLine = nullptr;
    QCheckBox *m_cbShowRefLine = nullptr;
    QSpinBox *m_spRefLineWidth = nullptr;
    Tvl::Widgets::QColorComboBox *m_cmbRefLine = nullptr;
    QCheckBox *m_cbAutoZoom = nullptr;
    QCheckBox *m_cbDistinct = nullptr;
    QSpinBox *m_spSlicePointSize = nullptr;
    QComboBox *m_cmbColorMode = nullptr;
    QSpinBox *m_sp3DPointSize = nullptr;
    QDoubleSpinBox *m_spVerticalScale = nullptr;
    QCheckBox *m_cbAutoRange = nullptr;
    QCheckBox *m_cbSizeWidget = nullptr;
    QCheckBox *m_cbVScaleWidget = nullptr;
    QCheckBox *m_cbShowDisabled = nullptr;
    QGroupBox *m_gbShading = nullptr;
    QRadioButton *m_rbPointShading = nullptr;
    QRadioButton *m_rbTriangulation = nullptr;
    QCheckBox *m_cbFixedSun = nullptr;
    QDoubleSpinBox *m_spCenterX = nullptr;
    QDoubleSpinBox *m_spCenterY = nullptr;
    QDoubleSpinBox *m_spWidth = nullptr;
    QDoubleSpinBox *m_spLength = nullptr;
    QDoubleSpinBox *m_spSlice = nullptr;
    QDoubleSpinBox *m_spAzimuth = nullptr;
    QCheckBox *m_cbAutoBearing = nullptr;
    QSpinBox *m_spMaxPoints = nullptr;
};
