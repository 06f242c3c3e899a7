#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

// Request rate and module address of an ADAM module.
class AdvantechAdamSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit AdvantechAdamSetupWidget(QWidget *parent = nullptr);
    ~AdvantechAdamSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QComboBox *rateBox() const { return m_rate; }
    QLineEdit *addressEdit() const { return m_address; }

private:
    QComboBox *m_rate;
    QLineEdit *m_address;
};
