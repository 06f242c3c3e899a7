#pragma once

#include <QString>

namespace Tvl::Util {

// The suite's crash handler. On a fatal signal (segmentation fault, bus error, illegal
// instruction, arithmetic error, abort) a process dump "<yyyyMMdd_hhmmss>_<program>.dmp" (an
// ELF core file, see MiniDump) and a text report of the same name ".txt" with the signal, the
// version lines and the call stack are written into "CrashLogs" below the suite's settings
// folder; then the process ends the way the signal would end it. An exception nothing caught
// also leaves the dump, the report, a picture of each visible main window (".jpg", numbered
// from 1 when there are several; one the disk did not take whole is removed) and, with
// showMessage, tells the user. Install once, early in
// main, on the GUI thread.
void installCrashHandler(bool showMessage);
// The same into the given folder (tests).
void installCrashHandler(bool showMessage, const QString &folder);
// The folder reports go to; empty before installation.
QString crashLogFolder();

} // namespace Tvl::Util
