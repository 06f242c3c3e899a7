#pragma once

#include <QString>

// Configurations name a driver by its file name on the system they were written
// on ("OrvixDrv_NMEA.dll"); here the same driver is "OrvixDrv_NMEA.so". Names are
// compared by their base, the file name without folder and ending, as a whole and
// without regard to case: "OrvixDrv_NMEA.dll" is not "OrvixDrv_NMEAx.so".
namespace Tvl::OrvixShared::DriverFileNames {

// "OrvixDrv_": the start of every listed driver file.
QString prefix();
// The ending configurations write: ".dll".
QString configurationSuffix();
// The ending of plug-in files on this system.
QString localSuffix();

// Without folder and without a ".dll" or local ending (of any case).
QString baseName(const QString &nameOrPath);
// The key as configurations store it.
QString driverKey(const QString &nameOrPath);
// The file in the program folder that a key names.
QString localFileName(const QString &driverKey);
// Same non-empty base.
bool namesMatch(const QString &first, const QString &second);
// A file that the loader may take for a key: the local ending of any case.
bool isPluginFile(const QString &fileName);
// A file that the driver list takes: the prefix of any case, the local ending as
// it stands and a name between them.
bool isListedDriverFile(const QString &fileName);

} // namespace Tvl::OrvixShared::DriverFileNames
