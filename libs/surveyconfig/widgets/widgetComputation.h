#pragma once

#include "surveyconfig/settings/ComputationSettings.h"
#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/widgets/widgetBase.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of one vehicle's computation: where position, heading and attitude come from,
// how heights are formed and when a position counts as invalid. A page that was only looked
// at stores the item back unchanged; an id that no list offers is kept as stored.
class widgetComputation : public widgetBase
{
    Q_OBJECT

public:
    widgetComputation(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetComputation() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeComputationSettings; }
    QString pageTitle() override;
    QSize minimumSizeHint() const override { return QSize(10, 10); }

public slots:
    void onVehicleMounting();
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    void buildForm();
    void onPositionChanged(int index);
    void fillPositionList();
    void fillAttitudeLists();
    void fillHeightModeList();
    void fillObservationList(QComboBox *combo, int32_t obsType, int32_t wantedId);
    void fillDraftList();
    void fillLinkOffsetList();
    void fillLinkParentOffsetList();
    int32_t heaveObservationOf(int32_t systemId) const;
    int currentPositionType() const;

    SurveyConfig::ComputationSettings m_settings;
    SurveyConfig::Vehicle m_vehicle;
    // Set by the user's first change after a load; until then a store gives back the item.
    bool m_edited = false;
    bool m_positionChosen = false;

    QGroupBox *m_gbCompH = nullptr;
    QComboBox *m_cmbPositioning = nullptr;
    QLabel *m_lbLinkfrom = nullptr;
    QComboBox *m_cmbLinkOffset = nullptr;
    QLabel *m_lbLinkto = nullptr;
    QComboBox *m_cmbLinkParentOffset = nullptr;
    QComboBox *m_cmbHeading = nullptr;
    QComboBox *m_cmbPRH = nullptr;
    QLabel *m_lbMounting = nullptr;
    QLabel *m_lbMountingSummary = nullptr;
    QToolButton *m_btnMounting = nullptr;
    QGroupBox *m_gbCompV = nullptr;
    QComboBox *m_cmbHeightMode = nullptr;
    QComboBox *m_cmbDraft = nullptr;
    QLabel *m_lbManualDraft = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spDraft = nullptr;
    QCheckBox *m_cbDraftFilter = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spDraftFilterPeriod = nullptr;
    QLabel *m_lbDraftSec = nullptr;
    QCheckBox *m_cbHeave = nullptr;
    QCheckBox *m_cbTide = nullptr;
    QComboBox *m_cmbTide = nullptr;
    QCheckBox *m_cbTideFilter = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spTideFilterPeriod = nullptr;
    QLabel *m_lbTideSec = nullptr;
    QGroupBox *m_gbValidatePosErrors = nullptr;
    QCheckBox *m_cbPosXYError = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPosXYError = nullptr;
    QCheckBox *m_cbPosZError = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spPosZError = nullptr;
    QCheckBox *m_cbPosQI = nullptr;
    QLineEdit *m_edtPosQI = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spCMGBufLength = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spGpsTideLength = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
