/*
 * Declares an output panel with columns for id, time and message, numbered 0 to 2 by the enum's
 * order. APOWorker's GUI messages carry MsgID, TxTime and Message, which correspond to those
 * columns.
 */
#pragma once

#include "drivers/output/OutputPanel.h"

// The last sentence sent of every enabled autopilot message.
class APOOnlineWidget : public OutputPanel
{
    Q_OBJECT

public:
    enum Column
    {
        ColumnId,
        ColumnTime,
        ColumnMessage
    };

    explicit APOOnlineWidget(QWidget *parent = nullptr);
    ~APOOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;
};
