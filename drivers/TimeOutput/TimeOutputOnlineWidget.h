#pragma once

#include "drivers/output/OutputPanel.h"

// The last time message sent.
class TimeOutputOnlineWidget : public OutputPanel
{
    Q_OBJECT

public:
    explicit TimeOutputOnlineWidget(QWidget *parent = nullptr);
    ~TimeOutputOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
};
