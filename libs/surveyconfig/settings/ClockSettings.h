#pragma once

#include "surveyconfig/ConfigBase.h"

namespace Tvl::SurveyConfig {

// How the acquisition program keeps its process clock in step, and how often.
class ClockSettings : public ConfigBase
{
public:
    enum eClockSyncMode : int32_t
    {
        // The operating system's time is used unchanged.
        SyncNone = 0,
        // The decoded time of the system syncSystemId.
        SyncToSystem = 1,
        // The network time server ntpServerName.
        SyncToNtpServer = 2
    };

    ClockSettings();

    void reset() override;
    int32_t getItemType() const override { return ItemTypeClockSettings; }
    QString getTypeName() const override;
    void writeXml(QXmlStreamWriter &writer) const override;
    // A named sync system always means mode SyncToSystem.
    bool readXml(QXmlStreamReader &reader) override;

    // The enabled flag takes no part.
    bool operator==(const ClockSettings &other) const;
    bool operator!=(const ClockSettings &other) const { return !(*this == other); }

    // Carried with the settings; nothing sets it.
    double startTime = 0.0;
    int32_t syncMode = SyncNone;
    QString ntpServerName = QStringLiteral("pool.ntp.org");
    int32_t syncSystemId = 0;
    // Seconds between adjustments of the process clock.
    int32_t adjustInterval = 20;
    // Seconds between adjustments of the operating system's clock; 0 never.
    int32_t adjustWindowsInterval = 0;
};

} // namespace Tvl::SurveyConfig
