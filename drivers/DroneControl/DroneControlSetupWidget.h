#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;

// Edits the drone control's protocol and its pause after every message.
class DroneControlSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit DroneControlSetupWidget(QWidget *parent = nullptr);
    ~DroneControlSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QComboBox *m_protocol = nullptr;
    QCheckBox *m_useInterval = nullptr;
    QDoubleSpinBox *m_interval = nullptr;
};
