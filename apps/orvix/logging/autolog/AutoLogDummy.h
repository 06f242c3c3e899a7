#pragma once

#include "logging/autolog/AutoLogBase.h"

// No automatic logging: every decision is invalid.
class AutoLogDummy : public AutoLogBase
{
    Q_OBJECT

public:
    explicit AutoLogDummy(QObject *parent = nullptr);

    int kind() const override { return 0; }
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
        const Tvl::OrvixShared::GlobalSettings &settings) override;
    bool usesEndOfLineTimeout() const override { return false; }
    bool readsRawData() const override { return false; }
    AutoLogDecision evaluate(const Tvl::Data::IData &item) override;
};
