#pragma once

#include "RieglControlSettings.h"
#include "RieglScannerSettingsFile.h"

#include "drivers/scanner/ScanCommandPanel.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;

// The RIEGL operator's panel: the connected model's measurement modes, the
// scan area, start, stop, reboot and shut-down, and the driver's log lines.
class RieglOnlineWidget : public ScanCommandPanel
{
    Q_OBJECT

public:
    explicit RieglOnlineWidget(QWidget *parent = nullptr);
    ~RieglOnlineWidget() override;

    QVariantMap getOnlineSettings() const override;

    void setModel(const QString &model) override;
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
    QVariantMap keptSettings() const override { return m_settings.toMap(); }
    void restoreSettings(const QVariantMap &settings) override;
    void keepControls() override { m_settings = readControls(); }
    void updateControls() override;
    void buildForm();
    void showSettings(const RieglControlSettings &settings);
    void onScanAreaChanged();
    bool hasModes() const;

    RieglControlSettings m_settings;
    QString m_extraArguments;
    RieglScannerSettingsFile m_file;

    QPushButton *m_shutdown = nullptr;
    QPushButton *m_reboot = nullptr;
    QLabel *m_model = nullptr;
    QGroupBox *m_parameters = nullptr;
    ScanArea m_area;
    QComboBox *m_modes = nullptr;
};
