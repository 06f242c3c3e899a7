#pragma once

#include "logging/autolog/AutoLogBase.h"

// Recording driven by another system: its log-control observations carry a file name and
// a recording state (0 stop, 1 record, 2 pause) in the raw data of a device.
class AutoLogRemoteObs : public AutoLogBase
{
    Q_OBJECT

public:
    explicit AutoLogRemoteObs(QObject *parent = nullptr);

    int kind() const override { return 1; }
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
        const Tvl::OrvixShared::GlobalSettings &settings) override;
    bool usesEndOfLineTimeout() const override { return false; }
    bool readsRawData() const override { return true; }
    // Valid only when the message carries a file name; later entries override earlier ones.
    AutoLogDecision evaluate(const Tvl::Data::IData &item) override;

    int fileNameObsId() const { return m_fileNameObsId; }
    int statusObsId() const { return m_statusObsId; }

private:
    int m_fileNameObsId = 0;
    int m_statusObsId = 0;
};
