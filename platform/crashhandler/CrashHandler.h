#pragma once

#include <QString>

namespace Tvl::Util {

// The suite's crash handler: on a fatal signal (segmentation fault, bus error, illegal
// instruction, arithmetic error, abort) a text report with the signal and a call stack is
// written into "CrashLogs" below the suite's settings folder, then the process ends with the
// same signal. showMessage and the second flag are kept for the handler; without a desktop
// session to tell, the report file is the message. Install once, early in main.
void installCrashHandler(bool showMessage, bool writeReport);
// The same into the given folder (tests).
void installCrashHandler(bool showMessage, bool writeReport, const QString &folder);
// The folder reports go to; empty before installation.
QString crashLogFolder();

} // namespace Tvl::Util
