#pragma once

#include <QString>

namespace Tvl::SurveyConfig {

class AlertSetup;

// Reads the separate "AlertSetup.xml" of the folder into the set-up, which is
// reset first. With rename the file becomes "AlertSetup.xml.upgraded", so it is
// imported once. True when the file was read whole and is an alert set-up.
bool importLegacyAlertSetup(AlertSetup &setup, const QString &folder, bool rename);

} // namespace Tvl::SurveyConfig
