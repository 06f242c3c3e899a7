#pragma once

#include "acquisition/drivers/ISetupWidget.h"

#include <QWidget>

class QComboBox;

// Chooses the laser system of the cable detection, the crane-top location and the
// wire-length observation.
class WireCraneWidget : public QWidget, public Tvl::OrvixShared::ISetupWidget
{
    Q_OBJECT
    Q_INTERFACES(Tvl::OrvixShared::ISetupWidget)

public:
    explicit WireCraneWidget(QWidget *parent = nullptr);
    ~WireCraneWidget() override;

    void load(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings *settings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    // Replaces the whole driver settings map.
    void store(Tvl::SurveyConfig::Devices::sDriverSettings *settings) override;

    QComboBox *laserBox() const { return m_laser; }
    QComboBox *topBox() const { return m_top; }
    QComboBox *wireLengthBox() const { return m_wireLength; }

private:
    QComboBox *m_laser;
    QComboBox *m_top;
    QComboBox *m_wireLength;
};
