#pragma once

#include "drivers/output/OutputPanel.h"

// The last line sent of every output stream.
class GenOutOnlineWidget : public OutputPanel
{
    Q_OBJECT

public:
    explicit GenOutOnlineWidget(QWidget *parent = nullptr);
    ~GenOutOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;

private:
    void showStreamList(const QVariantMap &payload);
    void showLine(const QVariantMap &payload);
};
