#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;

// The GeoSwath driver's decoding settings; the frequency sets the decoded ranges.
class GeoSwathSetupWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit GeoSwathSetupWidget(QWidget *parent = nullptr);
    ~GeoSwathSetupWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the settings' whole DetailedSettings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

private:
    QComboBox *m_frequency = nullptr;
    QComboBox *m_positionTime = nullptr;
    QComboBox *m_heave = nullptr;
    QComboBox *m_waitForSV = nullptr;
};
