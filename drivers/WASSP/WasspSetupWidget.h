#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QPushButton;

// The WASSP driver's advanced settings: message time tags, corrected
// intensities and whether the online controls offer a manual sound speed.
class WasspSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit WasspSetupWidget(QWidget *parent = nullptr);
    ~WasspSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Writes the three keys and keeps every other.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    // After the operator confirmed.
    void loadDefaults();

private:
    void buildForm();
    void askForDefaults();

    QCheckBox *m_manualSS = nullptr;
    QCheckBox *m_decodedTime = nullptr;
    QCheckBox *m_corrected = nullptr;
    QPushButton *m_default = nullptr;
};
