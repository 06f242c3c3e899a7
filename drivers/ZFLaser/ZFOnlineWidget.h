#pragma once

#include "ZFControlSettings.h"
#include "ZFScannerSettingsFile.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "acquisition/widgets/ScannerPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The Z+F control panel: the scanner's model and its scan presets, power,
// start and stop, the scanner's counters and the driver's log lines.
class ZFOnlineWidget : public Tvl::OrvixShared::ScannerPanel
{
    Q_OBJECT

public:
    explicit ZFOnlineWidget(QWidget *parent = nullptr);
    ~ZFOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    void setModel(const QString &model);
    ZFControlSettings readControls() const;
    // Where the scan presets are read; the suite's file unless a test sets another.
    void setSettingsFile(const QString &path) { m_file = ZFScannerSettingsFile(path); }

    QComboBox *presetChoice() const { return m_presets; }
    QComboBox *powerChoice() const { return m_power; }
    QLabel *modelLabel() const { return m_model; }
    QGroupBox *stateGroup() const { return m_state; }
    QLineEdit *field(const char *objectName) const;

private:
    bool readyToScan() const override { return hasPresets(); }
    void startScan() override;
    void stopScan() override;
    void buildForm();
    void showSettings(const ZFControlSettings &settings);
    void updateControlStates();
    void sendSettingsToWorker(qint32 code);
    // True while the preset choice holds the scanner's presets, not a placeholder.
    bool hasPresets() const;

    ZFControlSettings m_settings;
    QString m_modelText;
    QString m_extraArguments;
    Tvl::OrvixShared::ActivitySpinner m_spinner { true };
    ZFScannerSettingsFile m_file;

    QLabel *m_model = nullptr;
    QComboBox *m_presets = nullptr;
    QComboBox *m_power = nullptr;
    QGroupBox *m_state = nullptr;
    QLineEdit *m_lines = nullptr;
    QLineEdit *m_pixels = nullptr;
    QLineEdit *m_linesPerSecond = nullptr;
    QLineEdit *m_ppsCount = nullptr;
};
