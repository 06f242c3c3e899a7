#pragma once

#include "acquisition/widgets/OnlineWidget.h"

class QTableWidget;

namespace Tvl::Widgets {
class QLineEditEx;
}

// The dredge head driver's panel: the ping window's time, ping and beam count, per head
// its kept and despiked beams, across offset, maximum and mean height, and the sentence.
class DredgeHeadOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    explicit DredgeHeadOnlineWidget(QWidget *parent = nullptr);
    ~DredgeHeadOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;

public slots:
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;

public:
    int deviceId() const { return m_deviceId; }

private:
    int m_deviceId = 0;
    Tvl::Widgets::QLineEditEx *m_pingNumber;
    Tvl::Widgets::QLineEditEx *m_pingTime;
    Tvl::Widgets::QLineEditEx *m_beamCount;
    Tvl::Widgets::QLineEditEx *m_output;
    QTableWidget *m_heads;
};
