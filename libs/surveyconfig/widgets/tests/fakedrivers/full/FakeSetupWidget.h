#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QLineEdit;

// Refuses OK while its value is empty; stores the value and framing method 7.
class FakeSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    FakeSetupWidget();

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;
    void validate(bool &bContinue) override;

private:
    QLineEdit *m_value;
};
