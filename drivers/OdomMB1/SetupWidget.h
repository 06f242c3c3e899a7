#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QRadioButton;

// Where the MB1's decoded positions take their time from.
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
    QRadioButton *m_fromNmea = nullptr;
    QRadioButton *m_fromRta = nullptr;
};
