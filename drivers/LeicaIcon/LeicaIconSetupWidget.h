#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;

// The request rate of the iCON guidance system.
class LeicaIconSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit LeicaIconSetupWidget(QWidget *parent = nullptr);
    ~LeicaIconSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QComboBox *rateBox() const { return m_rate; }

private:
    QComboBox *m_rate;
};
