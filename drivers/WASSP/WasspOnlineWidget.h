#pragma once

#include "WASSPControlSettings.h"

#include "acquisition/widgets/OnlineWidget.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSlider;
class QSpinBox;

namespace Tvl::Widgets {
class WidgetModificationMonitor;
}

// Online controls of a WASSP DRX: shows the parameters the DRX reports and
// the state of the control exchange, and sends the operator's changes, the
// ping and processing groups each only when they changed.
class WasspOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    // A burst of changes within this time is sent once.
    static constexpr int ChangeDelayMs = 250;

    explicit WasspOnlineWidget(QWidget *parent = nullptr);
    ~WasspOnlineWidget() override;

    void applyConfiguration(int deviceId, const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    const WASSPControlSettings &lastKnownSettings() const { return m_lastKnown; }
    bool isConnected() const { return m_connected; }
    Tvl::Widgets::WidgetModificationMonitor &monitor() { return *m_monitor; }

private:
    void buildForm();
    void fillCombos();
    WASSPControlSettings readControls() const;
    void showSettings(const WASSPControlSettings &settings);
    void onModified();
    void updateRangeEnabled();

    WASSPControlSettings m_lastKnown;
    bool m_connected = false;

    QCheckBox *m_pinging = nullptr;
    QCheckBox *m_autoRange = nullptr;
    QComboBox *m_range = nullptr;
    QLabel *m_soundSpeedLabel = nullptr;
    QDoubleSpinBox *m_soundSpeed = nullptr;
    QComboBox *m_trackingFilter = nullptr;
    QComboBox *m_powerMode = nullptr;
    QSlider *m_powerSlider = nullptr;
    QSpinBox *m_powerLevel = nullptr;
    QLabel *m_status = nullptr;
    std::unique_ptr<Tvl::Widgets::WidgetModificationMonitor> m_monitor;
};
