#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

#include <memory>

class QComboBox;

namespace Ui {
class SetupWidget;
}

// The 7k driver's advanced settings: the sonar's device id and system
// enumerator, and the extra records to subscribe. Accepts whatever is chosen.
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
    void fillChoices();
    static void selectData(QComboBox &combo, qint32 value);

    std::unique_ptr<Ui::SetupWidget> m_ui;
};
