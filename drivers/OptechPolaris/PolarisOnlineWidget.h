#pragma once

#include "PolarisControlSettings.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "acquisition/widgets/ScannerPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// The Polaris scan parameters, start and stop, the scanner's timing, disk and
// buffer state, and the driver's log lines.
class PolarisOnlineWidget : public Tvl::OrvixShared::ScannerPanel
{
    Q_OBJECT

public:
    explicit PolarisOnlineWidget(QWidget *parent = nullptr);
    ~PolarisOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    PolarisControlSettings readControls() const;
    const PolarisControlSettings &keptSettings() const { return m_kept; }

    QComboBox *choice(const char *objectName) const;
    QSpinBox *spin(const char *objectName) const;
    QLineEdit *field(const char *objectName) const;
    QGroupBox *stateGroup() const { return m_state; }

private:
    void buildForm();
    void fillChoices();
    void showSettings(const PolarisControlSettings &settings);
    void sendSettingsToWorker(qint32 code);
    void updateControlStates();
    bool readyToScan() const override { return allChoicesMade(); }
    void startScan() override;
    void stopScan() override;
    void onScanAreaPresetChanged();
    // A choice without a current item (an unlisted stored value) cannot go to the scanner.
    bool allChoicesMade() const;

    PolarisControlSettings m_kept;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };

    QGroupBox *m_parameters = nullptr;
    ScanArea m_area;
    QGroupBox *m_state = nullptr;
    QComboBox *m_scanRate = nullptr;
    QComboBox *m_resolution = nullptr;
    QComboBox *m_runMode = nullptr;
    QLabel *m_runModeLabel = nullptr;
    QComboBox *m_returns = nullptr;
    QSpinBox *m_horRate = nullptr;
    QLineEdit *m_nmea = nullptr;
    QLineEdit *m_pps = nullptr;
    QLineEdit *m_disk = nullptr;
    QLineEdit *m_buffer = nullptr;
};
