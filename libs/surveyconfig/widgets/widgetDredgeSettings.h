#pragma once

#include "surveyconfig/settings/DredgeSettings.h"
#include "surveyconfig/widgets/widgetBase.h"

#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace Tvl::SurveyConfigWidgets {

// The dredging set-up of one dredge-tool vehicle: how its dredge model is made, which
// auxiliary observations drive the dredging, and the export of the model as XYZ points.
// Edits reach the item when the editor stores the page; a page left alone stores the item
// back as loaded, named for its vehicle.
class widgetDredgeSettings : public widgetBase
{
    Q_OBJECT

public:
    widgetDredgeSettings(
        SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetDredgeSettings() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeDredgeSettings; }
    QString pageTitle() override;

    // Writes the model of the page's settings to the file; false when there was nothing to
    // write or the file failed (the user has been told).
    bool exportModel(const QString &path);

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    void buildForm();
    void fillObservationCombo(QComboBox *combo, int observationId);
    void fillShapeGroups();
    void storeControls();
    std::vector<int> shownIndexes() const;
    void exportClicked();
    void editStatusTranslation();

    SurveyConfig::DredgeSettings m_settings;
    std::vector<int> m_shown;
    bool m_translationEdited = false;

    QLabel *m_lbState = nullptr;
    QComboBox *m_cmbState = nullptr;
    QLabel *m_lbShapeSel = nullptr;
    QComboBox *m_cmbShapeSelection = nullptr;
    QComboBox *m_cmbModelType = nullptr;
    QComboBox *m_cmbMaxRate = nullptr;
    QLabel *m_lbDigPoint = nullptr;
    QComboBox *m_cmbDigPoint = nullptr;
    QComboBox *m_cmbDredgeStatus = nullptr;
    QToolButton *m_btnStatusTranslate = nullptr;
    QComboBox *m_cmbShapeSelObservation = nullptr;
    QLabel *m_lbDumpSpeed = nullptr;
    QComboBox *m_cmbDumpSpeedObservation = nullptr;
    QLabel *m_lbDumpSwitch = nullptr;
    QComboBox *m_cmbDumpSwitchObservation = nullptr;
    QLabel *m_lbDumpVolume = nullptr;
    QComboBox *m_cmbDumpVolumeObservation = nullptr;
    QLabel *m_lbBackFill = nullptr;
    QComboBox *m_cmbBackFillObservation = nullptr;
    QLabel *m_lbW = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spBackFillWidth = nullptr;
    QLabel *m_lbL = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spBackFillLength = nullptr;
    QLabel *m_lbNote = nullptr;
    QPushButton *m_btnExport = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
