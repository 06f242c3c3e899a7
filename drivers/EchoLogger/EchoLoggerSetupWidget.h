#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QRadioButton;

// Chooses the EchoLogger's output mode.
class EchoLoggerSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit EchoLoggerSetupWidget(QWidget *parent = nullptr);
    ~EchoLoggerSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // The settings then hold the mode alone.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QRadioButton *m_binary = nullptr;
    QRadioButton *m_ascii = nullptr;
};
