#pragma once

#include "RieglControlSettings.h"
#include "RieglScannerSettingsFile.h"

#include "acquisition/widgets/ScannerPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The RIEGL operator's panel: the connected model's measurement modes, the
// scan area, start, stop, reboot and shut-down, and the driver's log lines.
class RieglOnlineWidget : public Tvl::OrvixShared::ScannerPanel
{
    Q_OBJECT

public:
    explicit RieglOnlineWidget(QWidget *parent = nullptr);
    ~RieglOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
    QVariantMap getOnlineSettings() const override;

    void setModel(const QString &model);
    RieglControlSettings readControls() const;
    void setSettingsFile(const QString &path) { m_file = RieglScannerSettingsFile(path); }

    QPushButton *rebootButton() const { return m_reboot; }
    QPushButton *shutdownButton() const { return m_shutdown; }
    QComboBox *modeChoice() const { return m_modes; }
    QComboBox *horizontalChoice() const { return m_area.horizontal; }
    QComboBox *verticalChoice() const { return m_area.vertical; }
    QSpinBox *hFrom() const { return m_area.hFrom; }
    QSpinBox *hTo() const { return m_area.hTo; }
    QSpinBox *vFrom() const { return m_area.vFrom; }
    QSpinBox *vTo() const { return m_area.vTo; }
    QLabel *modelLabel() const { return m_model; }

protected:
    // True unless the user answers No.
    virtual bool confirm(const QString &question);

private:
    bool readyToScan() const override { return hasModes(); }
    void startScan() override;
    void stopScan() override;
    void buildForm();
    void showSettings(const RieglControlSettings &settings);
    void updateControls();
    void onScanAreaChanged();
    void sendToWorker(qint32 code);
    bool hasModes() const;

    RieglControlSettings m_settings;
    QString m_modelText;
    QString m_extraArguments;
    RieglScannerSettingsFile m_file;

    QPushButton *m_shutdown = nullptr;
    QPushButton *m_reboot = nullptr;
    QLabel *m_model = nullptr;
    QGroupBox *m_parameters = nullptr;
    ScanArea m_area;
    QComboBox *m_modes = nullptr;
};
