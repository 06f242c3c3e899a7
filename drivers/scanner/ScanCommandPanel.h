#pragma once

#include "acquisition/widgets/ScannerPanel.h"

#include <QVariantMap>

// A scanner panel whose scan is the connected model's command line: it keeps the control
// settings the worker is sent with each request, shows the model once the worker is
// connected, and follows the worker's connected and scanning states.
class ScanCommandPanel : public Tvl::OrvixShared::ScannerPanel
{
    Q_OBJECT

public:
    ~ScanCommandPanel() override;

    // Shows the stored settings and asks the worker for its state.
    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;

    // The model's scan commands, or a placeholder without a model or without its entry.
    virtual void setModel(const QString &model) = 0;

protected:
    explicit ScanCommandPanel(QWidget *parent = nullptr);

    // Sends the kept settings with the code.
    void sendToWorker(qint32 code);

    // The settings kept, as the worker reads them.
    virtual QVariantMap keptSettings() const = 0;
    // Keeps the stored settings and shows them.
    virtual void restoreSettings(const QVariantMap &settings) = 0;
    // Keeps what the controls show, for the scan to start with.
    virtual void keepControls() = 0;
    virtual void updateControls() = 0;
    // A message of the driver's own codes.
    virtual void onDriverCode(const Tvl::OrvixShared::DriverMessage &) { }

private:
    void startScan() override;
    void stopScan() override;
};
