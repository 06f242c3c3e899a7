#pragma once

#include "acquisition/widgets/OnlineWidget.h"

namespace Tvl::Widgets {
class QLineEditEx;
}

// The wire crane driver's panel: cable and top positions with their ages at the
// detection, the bearing to the cable, the wire length and the last sentence.
class WireCraneOnlineWidget : public Tvl::OrvixShared::OnlineWidget
{
    Q_OBJECT

public:
    explicit WireCraneOnlineWidget(QWidget *parent = nullptr);
    ~WireCraneOnlineWidget() override;

    void applyConfiguration(int deviceId,
        const Tvl::SurveyConfig::Devices::sDriverSettings &settings,
        const QVariantMap &onlineSettings,
        const Tvl::SurveyConfig::SurveyConfiguration &configuration) override;

public slots:
    void receiveWorkerMessage(const Tvl::OrvixShared::DriverMessage &message) override;

public:
    int deviceId() const { return m_deviceId; }

private:
    Tvl::Widgets::QLineEditEx *addField(const char *name);

    int m_deviceId = 0;
};
