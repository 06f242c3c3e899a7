#pragma once

#include "acquisition/settings/AutoLoggingSetup.h"
#include "decode/files/PlannedLine.h"
#include "logging/autolog/AutoLogBase.h"

class IActiveLineSource;

// Records along the active planned line, from SOLOffset before its start to EOLOffset past
// its end, while the cross-track offset stays within MaxOfftrack.
class AutoLogPlannedLine : public AutoLogBase
{
    Q_OBJECT

public:
    // The source gives the active line and must outlive the rule; null means no line.
    explicit AutoLogPlannedLine(const IActiveLineSource *source, QObject *parent = nullptr);

    int kind() const override { return 2; }
    void configure(const Tvl::SurveyConfig::SurveyConfiguration &config,
        const Tvl::OrvixShared::GlobalSettings &settings) override;
    bool usesEndOfLineTimeout() const override { return true; }
    bool readsRawData() const override { return false; }
    AutoLogDecision evaluate(const Tvl::Data::IData &item) override;

    double startDistance() const { return m_startDistance; }
    double endDistance() const { return m_endDistance; }

public slots:
    // Connected to the line planning's change signal; 0 changes nothing.
    void onPlanningChanged(int flags);

private:
    void takeActiveLine();
    void computeRange();

    const IActiveLineSource *m_source;
    Tvl::Decode::PlannedLine m_activeLine;
    Tvl::OrvixShared::AutoLoggingSetup m_setup;
    double m_startDistance = 0.0;
    double m_endDistance = 0.0;
};
