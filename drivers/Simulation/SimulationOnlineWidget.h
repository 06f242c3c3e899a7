/*
 * Declares a panel that holds its own copy of the simulation settings beside the controls that
 * show them. applyConfiguration() fills the copy, edits by hand change it and send it out whole,
 * and receiveWorkerMessage() updates controls but leaves the copy alone.
 */
#pragma once

#include "drivers/Simulation/SimulationSettings.h"

#include "acquisition/widgets/OnlineWidget.h"

class QCheckBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSlider;

// The steering panel of a simulated vessel: turn rate and speed (m/s) by hand, the
// autopilot on or off, and the heading the worker reports.
class SimulationOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    explicit SimulationOnlineWidget(QWidget *parent = nullptr);
    ~SimulationOnlineWidget() override;

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    // The speed in this record is in m/s once applyConfiguration() has run, unlike the stored
    // knots.
    const SimulationSettings &settings() const { return m_settings; }
    QDoubleSpinBox *turnRateBox() const { return m_turnRate; }
    QDoubleSpinBox *speedBox() const { return m_speed; }
    QSlider *turnRateSlider() const { return m_turnRateSlider; }
    QSlider *speedSlider() const { return m_speedSlider; }
    QCheckBox *autoPilotBox() const { return m_autoPilot; }
    QLabel *headingLabel() const { return m_heading; }
    QGroupBox *turnRateGroup() const { return m_turnRateGroup; }
    QPushButton *button(const QString &objectName) const;

private:
    void showValues();
    void takeValues();
    void sendValues();
    void stepTurnRate(int direction);
    void stepSpeed(int direction);

    // Set by applyConfiguration() and put into each message sent.
    int m_deviceId = 0;
    SimulationSettings m_settings;
    QCheckBox *m_autoPilot;
    QLabel *m_heading;
    // Must stay declared before the turn-rate slider and box: members are initialised in this
    // order, and those two take the group as their parent.
    QGroupBox *m_turnRateGroup;
    QSlider *m_turnRateSlider;
    QDoubleSpinBox *m_turnRate;
    QSlider *m_speedSlider;
    QDoubleSpinBox *m_speed;
};
