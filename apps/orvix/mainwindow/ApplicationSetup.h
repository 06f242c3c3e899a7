#pragma once

class QSettings;

// The program-wide settings of Orvix before any window exists.
namespace ApplicationSetup {

// Names the organisation and the program, and keeps the settings as INI
// files in the suite's data folder.
void initialize();

// "UseNonNativeFileDialogs": true makes Qt use its own file dialogs; a
// missing key is written as false.
void applyFileDialogSetting(QSettings &settings);

} // namespace ApplicationSetup
