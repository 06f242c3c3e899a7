#pragma once

#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/widgets/widgetBase.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// The page of an auxiliary system: name, state, latency and the observations it supplies,
// each with its type, location (two for two-point types), correction and scale. Works on a
// copy of the system that storeItem hands back whole.
class widgetAuxiliary : public widgetBase
{
    Q_OBJECT

public:
    widgetAuxiliary(SurveyConfig::SurveyConfiguration *configuration, int pageFlags, QWidget *parent);
    ~widgetAuxiliary() override;

    void setItem(SurveyConfig::ConfigBase *item) override;
    void storeItem(SurveyConfig::ConfigBase *item) override;
    int getItemType() override { return SurveyConfig::ItemTypeSystemAuxiliary; }
    int getSystemKind() override { return SurveyConfig::SystemKindAuxiliary; }
    QString pageTitle() override;

    static bool isTwoPointType(int obsType);

public slots:
    void updateControls();
    void onWidgetChanged(QWidget *widget) override;

private:
    void buildForm();
    void rebuildTable();
    void setToLocationCell(int row, int obsType, bool typeChosen);
    void onTypeChanged();
    void storeRows();
    void addObservation();
    void removeObservation();
    void removeAllObservations();
    void defaultObservations();
    // The first location at the vehicle's reference point, else the last; 0 without any.
    int newObservationLocation() const;

    SurveyConfig::SystemAuxiliary m_system;

    QLineEdit *m_edtName = nullptr;
    QLabel *m_lbUsed = nullptr;
    QComboBox *m_cmbActive = nullptr;
    Widgets::QDoubleSpinBoxEx *m_spLatency = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_btnAdd = nullptr;
    QPushButton *m_btnRemove = nullptr;
    QPushButton *m_btnRemoveAll = nullptr;
    QPushButton *m_btnDefault = nullptr;
};

} // namespace Tvl::SurveyConfigWidgets
