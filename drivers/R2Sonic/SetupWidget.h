#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;

// The R2Sonic driver's advanced settings: where bathymetry is decoded from.
class SetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit SetupWidget(QWidget *parent = nullptr);
    ~SetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' whole DetailedSettings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QComboBox *m_bathySource = nullptr;
};
