#pragma once

#include <QString>

namespace Tvl::SurveyConfig {
class SurveyConfiguration;
}

// Whether going online has something to interface with: live, the devices whose ports open;
// in a replay, what the replayed file gives (the devices of an own raw file, the systems of
// another maker's file), as a replay opens no port.
namespace InterfacingCheck {

// The reason for the user why going online is refused; empty when it may go on.
QString refusal(const Tvl::SurveyConfig::SurveyConfiguration &configuration, bool replaying);

} // namespace InterfacingCheck
