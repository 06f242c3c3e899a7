#pragma once

#include "MerlinControlSettings.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "acquisition/widgets/OnlineWidget.h"

#include <QTimer>

#include <functional>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

// Starts and stops the Merlin scanner, chooses its scan rate and shows the
// status the port control reads from its packets.
class MerlinOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    static constexpr int statusResetMs = 2000;
    // Status shown at most this often, in seconds.
    static constexpr double statusInterval = 0.25;
    static constexpr int packetsPerStatus = 50;
    static constexpr int counterLimit = 10000000;

    explicit MerlinOnlineWidget(QWidget *parent = nullptr);
    ~MerlinOnlineWidget() override;

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    // Seconds on a counter that never steps, which spaces the status shown; tests set their own.
    void setClock(std::function<double()> clock) { m_clock = std::move(clock); }
    void setStatusCounter(int counter) { m_statusCounter = counter; }

    QPushButton *startButton() const { return m_start; }
    QPushButton *stopButton() const { return m_stop; }
    QComboBox *rateChoice() const { return m_rate; }
    QGroupBox *statusGroup() const { return m_statusGroup; }
    QLabel *packetCounterLabel() const { return m_packetCounter; }
    QLabel *actualRateLabel() const { return m_actualRate; }
    QLabel *pointsLabel() const { return m_points; }
    QLabel *timingLabel() const { return m_timing; }
    QLabel *portStateLabel() const { return m_portState; }
    const QTimer &statusTimer() const { return m_statusTimer; }

private:
    void buildForm();
    MerlinControlSettings readControls() const;
    void showSettings(const MerlinControlSettings &settings);
    void sendSettingsToWorker();
    void onOperatorInput();
    void onStatus(const QVariantMap &status);
    void setControlsEnabled(bool enabled);
    void resetStatus();

    MerlinControlSettings m_current;
    int m_statusCounter = 0;
    double m_lastStatusShown = 0.0;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };
    QTimer m_statusTimer { this };
    std::function<double()> m_clock;

    QPushButton *m_start = nullptr;
    QPushButton *m_stop = nullptr;
    QButtonGroup *m_startStop = nullptr;
    QComboBox *m_rate = nullptr;
    QGroupBox *m_statusGroup = nullptr;
    QLabel *m_packetCounter = nullptr;
    QLabel *m_actualRate = nullptr;
    QLabel *m_points = nullptr;
    QLabel *m_timing = nullptr;
    QLabel *m_portState = nullptr;
};
