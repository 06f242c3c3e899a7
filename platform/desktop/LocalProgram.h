#pragma once

#include <QString>

// Programs of the suite are named as on Windows ("Ranvel.exe") where one starts another;
// here the file has no extension.
namespace Tvl::Platform {

QString localProgramName(const QString &windowsName);
// That program in the folder of the running one.
QString programBesideThis(const QString &windowsName);

} // namespace Tvl::Platform
