#pragma once

#include <QString>

#include <functional>

class QSettings;
class QWidget;

namespace Tvl::Util {
class IUserPrompt;
}

namespace Tvl::AppUtil {

// A program's settings written at its quit or at a window's close. GUI thread.
//
// Writes the settings to their file; when they did not all reach it (on a full disk the old file
// then stays as it was) tells the user so, naming the file and the reason, and answers false.
// While the session ends nobody may be asked or shown anything: the failure then goes to the log.
bool saveSettingsOrTell(QSettings &settings, const std::function<void(const QString &text)> &tell);
// The same, told as a critical message.
bool saveSettingsOrTell(QSettings &settings, Util::IUserPrompt &prompt);
// The same, in a message box over parent.
bool saveSettingsOrTell(QSettings &settings, QWidget *parent);

} // namespace Tvl::AppUtil
