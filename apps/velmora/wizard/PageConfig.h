#pragma once

#include <QWizardPage>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
struct sCreateFromRawData;

namespace Tvl::ProcWidgets {
class SurveyConfigFileWidget;
}

// The survey configuration, the vehicle and the virtual-tide settings of a new trajectory.
class PageConfig : public QWizardPage
{
    Q_OBJECT

public:
    explicit PageConfig(sCreateFromRawData *data, QWidget *parent = nullptr);
    ~PageConfig() override;

    void initializePage() override;
    void cleanupPage() override;
    bool validatePage() override;
    bool isComplete() const override;
    int nextId() const override { return -1; }

    void refreshVehicles();
    Tvl::ProcWidgets::SurveyConfigFileWidget *configurationChooser() const { return m_chooser; }

private:
    void storeCommon();

    sCreateFromRawData *m_data;
    Tvl::ProcWidgets::SurveyConfigFileWidget *m_chooser = nullptr;
    QLabel *m_lbHeightMode = nullptr;
    QGroupBox *m_gbVehicle = nullptr;
    QComboBox *m_cmbVehicle = nullptr;
    QGroupBox *m_gbVTide = nullptr;
    QSpinBox *m_spFilterPeriod = nullptr;
    QLineEdit *m_edtQuality = nullptr;
};
