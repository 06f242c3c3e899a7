#pragma once

class QWidget;

namespace Tvl::SurveyConfig {
struct ConfigCheckResult;
}

namespace Tvl::SurveyConfigWidgets {

// True for no problem; false for an error (shown when asked); for a warning the user's
// answer whether to go on (asked only when messages are shown, else true).
bool confirmConfigCheck(bool showMessages, QWidget *parent, const SurveyConfig::ConfigCheckResult &problem);

} // namespace Tvl::SurveyConfigWidgets
