#pragma once

#include "acquisition/widgets/OnlineWidget.h"

class QGroupBox;
namespace Tvl::OrvixShared {
class OutputMessageTable;
}

// The last sentence sent of every enabled autopilot message.
class APOOnlineWidget : public Tvl::OrvixShared::OnlineWidget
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

    QGroupBox *group() const { return m_group; }
    Tvl::OrvixShared::OutputMessageTable *table() const { return m_table; }

private:
    int m_deviceId = 0;
    QGroupBox *m_group = nullptr;
    Tvl::OrvixShared::OutputMessageTable *m_table = nullptr;
};
