#include "logging/autolog/AutoLogDummy.h"

AutoLogDummy::AutoLogDummy(QObject *parent)
    : AutoLogBase(parent)
{ }

void AutoLogDummy::configure(
    const Tvl::SurveyConfig::SurveyConfiguration &, const Tvl::OrvixShared::GlobalSettings &)
{ }

AutoLogDecision AutoLogDummy::evaluate(const Tvl::Data::IData &)
{
    return {};
}
