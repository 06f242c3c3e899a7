#pragma once

#include "acquisition/drivers/DriverMessage.h"

#include <QColor>
#include <QVariantMap>
#include <QWidget>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
namespace Devices {
struct sDriverSettings;
}
} // namespace Tvl::SurveyConfig

namespace Tvl::OrvixShared {

// A driver's panel in the acquisition program's main window. It lives in the GUI
// thread and talks to the driver's worker through queued signals.
class OnlineWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OnlineWidget(QWidget *parent = nullptr);
    ~OnlineWidget() override;

    virtual void applyConfiguration(int deviceId,
        const SurveyConfig::Devices::sDriverSettings &settings, const QVariantMap &onlineSettings,
        const SurveyConfig::SurveyConfiguration &configuration)
        = 0;

public slots:
    virtual void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) = 0;

public:
    // What the host stores as the device's online settings; default: nothing.
    virtual QVariantMap getOnlineSettings() const;
    // Default: the colour as base of every child widget, of every table and of
    // every plot.
    virtual void setBackgroundColour(const QColor &colour);

signals:
    void sendWorkerMessage(const Tvl::OrvixShared::DriverMessage &messageToWorker);
};

} // namespace Tvl::OrvixShared
