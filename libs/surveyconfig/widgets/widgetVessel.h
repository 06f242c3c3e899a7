#pragma once

#include "surveyconfig/vehicle/Vehicle.h"
#include "surveyconfig/vehicle/VehicleType.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;

namespace Tvl::SurveyConfigWidgets {

class VehicleModelTab;
class VehicleOutlineTab;

// "Surface Vessel", "AUV", ... for types 1 to 6; "???" otherwise.
QString vehicleTypeText(int vehicleType);

// The page of one vehicle: name, type and offset locations. Edits go to a working copy of
// the vehicle, which the editor stores back; fields without a control travel unchanged.
class widgetVessel : public widgetBase
{
    Q_OBJECT

public:
    widgetVessel(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetVessel() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeVehicle; }
    int getVehicleType() override;
    QString pageTitle() override;

signals:
    void nameChanged(int nVehicleID, const QString &sNewName);
    void typeChanged(int nVehicleID, Tvl::SurveyConfig::eVehicleType type);

public slots:
    void onNameEditChanged(const QString &sNewText);
    void onOffsetSelectionChanged();
    void onAddOffset();
    void onRemoveOffset();
    void onOffsetChanged(int row, int column);
    void onVehicleTypeChanged();
    void onShiftOffsetLocations();

private:
    void buildForm();
    void load();
    void storeControls();
    void fillOffsetTable();
    void updateControls();
    void updateTypePicture();
    SurveyConfig::OffsetLocation *selectedOffset();
    const SurveyConfig::OffsetLocation *originOffset() const;
    int32_t nextOffsetId() const;
    void selectRow(int row);

    SurveyConfig::Vehicle m_vehicle;
    QLineEdit *m_edtName = nullptr;
    QComboBox *m_cmbType = nullptr;
    QLabel *m_lbTypeImage = nullptr;
    QLabel *m_lbTypeInfo = nullptr;
    QTabWidget *m_tabWidget = nullptr;
    QTableWidget *m_lstOffsets = nullptr;
    QPushButton *m_btnAddOffset = nullptr;
    QPushButton *m_btnRemoveOffset = nullptr;
    QPushButton *m_btnShift = nullptr;
    VehicleOutlineTab *m_outlineTab = nullptr;
    VehicleModelTab *m_modelTab = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
