/*
 * Answers every kit call with the interface's value for failure or nothing: handle 0, false, a
 * count of 0 or an empty string. Output parameters are never written, so callers keep what they
 * had in them and must go by the return value. No handle is ever given out, which is why the close
 * calls have nothing to do.
 */
#include "platform/pds/PdsKitLibrary.h"

namespace Tvl::Platform {

bool PdsKitLibrary::isAvailable() const
{
    return false;
}

QString PdsKitLibrary::errorString() const
{
    return QStringLiteral("The PDS data-access kit is not available on this system.");
}

IPdsKit::Handle PdsKitLibrary::openFile(const QString &)
{
    return 0;
}

void PdsKitLibrary::closeFile(Handle) { }

bool PdsKitLibrary::getFileInformation(Handle, FileInformation &)
{
    return false;
}

int PdsKitLibrary::getNumDevices(Handle, quint16)
{
    // A loop over the devices simply runs zero times.
    return 0;
}

IPdsKit::Handle PdsKitLibrary::openData(Handle, quint16, int)
{
    return 0;
}

void PdsKitLibrary::closeData(Handle) { }

int PdsKitLibrary::nbrOfBlocks(Handle)
{
    return 0;
}

bool PdsKitLibrary::getDeviceAttr(Handle, const QString &, QString &)
{
    return false;
}

QString PdsKitLibrary::getDeviceDriverName(Handle)
{
    return QString();
}

bool PdsKitLibrary::getDeviceOffsets(Handle, double &, double &, double &)
{
    return false;
}

bool PdsKitLibrary::getDeviceCorrections(Handle, double &, double &, double &)
{
    return false;
}

bool PdsKitLibrary::getBlock(Handle, int, double &)
{
    // Fails for the first block already, so a loop that reads until false ends before its body.
    return false;
}

bool PdsKitLibrary::getBlockByKey(Handle, int, double)
{
    return false;
}

bool PdsKitLibrary::getDataElem(Handle, int, Element &)
{
    return false;
}

bool PdsKitLibrary::setDataElemFromDouble(Handle, int, double, int)
{
    return false;
}

bool PdsKitLibrary::setDataElem(Handle, int, const void *, quint32, int)
{
    return false;
}

bool PdsKitLibrary::updateBlock(Handle, int, int, int)
{
    return false;
}

int PdsKitLibrary::getLinkedInfo(Handle, const QString &, int &, int &)
{
    // 0 says there is no link; kind and device keep the caller's values.
    return 0;
}

IPdsKit::Handle PdsKitLibrary::openIni(Handle, int)
{
    return 0;
}

bool PdsKitLibrary::getIni(Handle, int)
{
    return false;
}

void PdsKitLibrary::closeIni(Handle) { }

int PdsKitLibrary::getIniSectionCount(Handle)
{
    return 0;
}

QString PdsKitLibrary::getIniSectionName(Handle, int)
{
    // Empty here as for any section that cannot be found.
    return QString();
}

int PdsKitLibrary::getIniKeyCount(Handle, int)
{
    return 0;
}

bool PdsKitLibrary::getIniKeyValue(Handle, int, const QString &, QString &)
{
    return false;
}

} // namespace Tvl::Platform
