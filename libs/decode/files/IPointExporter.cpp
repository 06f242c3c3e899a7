#include "decode/files/IPointExporter.h"

#include "decode/files/ExportSourceFile.h"

namespace Tvl::Decode {

IPointExporter::~IPointExporter() = default;

QString IPointExporter::checkAccess() const
{
    return QString();
}

QString IPointExporter::outputFileName(const QString &fileName, const QString & /*sourcePath*/,
    bool /*singleOutput*/, bool /*rejectedSideFile*/)
{
    return fileName;
}

bool IPointExporter::namesOwnFiles(bool /*singleOutput*/) const
{
    return false;
}

bool IPointExporter::usesIndexEntry() const
{
    return true;
}

bool IPointExporter::usesProjectLine() const
{
    return true;
}

bool IPointExporter::holdsPointStates() const
{
    return true;
}

bool IPointExporter::setGeoTransform(const Math::IGeoTransform_Ptr & /*transform*/)
{
    return false;
}

void IPointExporter::setSourceFile(int /*fileId*/, const ExportSourceFile & /*source*/) { }

QString IPointExporter::errorText() const
{
    return QString();
}

QStringList IPointExporter::takeUpdateNotes()
{
    return {};
}

QByteArray IPointExporter::recordOf(const Data::PingResult &)
{
    return {};
}

QByteArray IPointExporter::updatedRecordOf(const Data::PingResult &)
{
    return {};
}

QByteArray IPointExporter::updatedRecordFrom(const Data::PingResult &ping, const QByteArray &)
{
    return updatedRecordOf(ping);
}

int IPointExporter::heightUnitsPerMetre(const Data::PingResult &)
{
    return 0;
}

IPointExporter::HeightSteps IPointExporter::heightStepsOf(
    const Data::PingResult &ping, const QByteArray &)
{
    return { heightUnitsPerMetre(ping), 1 };
}

bool IPointExporter::readsRecordsConcurrently() const
{
    return false;
}

bool IPointExporter::writeRecord(const Data::PingResult &, const QByteArray &)
{
    return false;
}

bool isSelectedPoint(quint8 flags, int selection)
{
    const bool rejected = (flags & 0x01) != 0;
    return rejected ? (selection & IPointExporter::SelectRejected) != 0
                    : (selection & IPointExporter::SelectAccepted) != 0;
}

} // namespace Tvl::Decode
