#pragma once

#include "ZFControlSettings.h"
#include "ZFScannerSettingsFile.h"

#include "acquisition/widgets/ActivitySpinner.h"
#include "drivers/scanner/ScanCommandPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

// The Z+F control panel: the scanner's model and its scan presets, power,
// start and stop, the scanner's counters and the driver's log lines.
class ZFOnlineWidget : public ScanCommandPanel
{
    Q_OBJECT

public:
    explicit ZFOnlineWidget(QWidget *parent = nullptr);
    ~ZFOnlineWidget() override;

    QVariantMap getOnlineSettings() const override;

    void setModel(const QString &model) override;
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
    QVariantMap keptSettings() const override { return m_settings.toMap(); }
    void restoreSettings(const QVariantMap &settings) override;
    void keepControls() override { m_settings = readControls(); }
    void updateControls() override;
    // The scanner's counters.
    void onDriverCode(const Tvl::OrvixShared::DriverMessage &message) override;
    void buildForm();
    void showSettings(const ZFControlSettings &settings);
    // True while the preset choice holds the scanner's presets, not a placeholder.
    bool hasPresets() const;

    ZFControlSettings m_settings;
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
