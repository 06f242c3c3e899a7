#pragma once

#include "acquisition/widgets/OnlineWidget.h"

class QGroupBox;
namespace Tvl::OrvixShared {
class OutputMessageTable;
}

// The last line sent of every output stream.
class GenOutOnlineWidget : public Tvl::OrvixShared::OnlineWidget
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

    QGroupBox *group() const { return m_group; }
    Tvl::OrvixShared::OutputMessageTable *table() const { return m_table; }

private:
    void showStreamList(const QVariantMap &payload);
    void showLine(const QVariantMap &payload);

    int m_deviceId = 0;
    QGroupBox *m_group = nullptr;
    Tvl::OrvixShared::OutputMessageTable *m_table = nullptr;
};
