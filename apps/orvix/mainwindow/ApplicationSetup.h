#pragma once

class QSettings;

// The program-wide settings of Orvix before any window exists, after the suite's start-up.
namespace ApplicationSetup {

// "UseNonNativeFileDialogs": true makes Qt use its own file dialogs; a
// missing key is written as false.
void applyFileDialogSetting(QSettings &settings);

} // namespace ApplicationSetup
