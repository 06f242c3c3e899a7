#pragma once

#include "PicoMBControlSettings.h"

#include "acquisition/widgets/OnlineWidget.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace Tvl::Widgets {
class WidgetModificationMonitor;
}

// Online controls of a Pico MB: every edit goes to the sonar as a whole
// settings record, the sonar's reported settings and status are shown, and
// the ping rate may follow the maximum depth.
class PicoMBOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    // A burst of edits within this time is sent once.
    static constexpr int ChangeDelayMs = 750;

    explicit PicoMBOnlineWidget(QWidget *parent = nullptr);
    ~PicoMBOnlineWidget() override;

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    const PicoMBControlSettings &currentSettings() const { return m_current; }
    quint32 pingCounter() const { return m_pingCounter; }

private:
    void buildForm();
    void fillCombos();
    PicoMBControlSettings readControls() const;
    void showSettings(const PicoMBControlSettings &settings);
    void sendSettings();
    void updatePingRateEnabled();
    void autoRegulatePingRate();
    void onControlsModified();
    void onSoundVelocityReport(const QVariantMap &payload, double now);
    void onStatusReport(const QVariantMap &payload, double now);

    PicoMBControlSettings m_current;
    quint32 m_pingCounter = 0;
    double m_lastStatusRefresh = 0.0;
    double m_lastTemperatureRefresh = 0.0;
    double m_lastSend = 0.0;
    double m_lastSoundVelocity = 1500.0;

    QComboBox *m_frequency = nullptr;
    QComboBox *m_pulseLength = nullptr;
    QLabel *m_pingRateLabel = nullptr;
    QSlider *m_pingRateSlider = nullptr;
    QSpinBox *m_pingRate = nullptr;
    QLabel *m_pingRateUnit = nullptr;
    QCheckBox *m_autoPingRate = nullptr;
    QSlider *m_rangeMinSlider = nullptr;
    QSpinBox *m_rangeMin = nullptr;
    QSlider *m_rangeMaxSlider = nullptr;
    QSpinBox *m_rangeMax = nullptr;
    QComboBox *m_bottomMode = nullptr;
    QComboBox *m_pga = nullptr;
    QSlider *m_tvgMinSlider = nullptr;
    QSpinBox *m_tvgMin = nullptr;
    QSlider *m_tvgMaxSlider = nullptr;
    QSpinBox *m_tvgMax = nullptr;
    QComboBox *m_waterColumnRate = nullptr;
    QLabel *m_pingNumber = nullptr;
    QLabel *m_model = nullptr;
    QLabel *m_temperatures = nullptr;
    QLabel *m_soundVelocity = nullptr;
    QLabel *m_firmware = nullptr;
    QLabel *m_io = nullptr;
    std::unique_ptr<Tvl::Widgets::WidgetModificationMonitor> m_monitor;
};
