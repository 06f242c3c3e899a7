#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The trajectory formats by id: 0 any file, 1 the suite's own file, 2 to 9 other makers'.
namespace Tvl::Traject {

enum TrajectoryFormat : qint32
{
    FormatAny = 0,
    FormatTvl = 1,
    FormatSbet = 2,
    FormatUserAscii = 3,
    FormatMcom = 4,
    FormatNcom = 5,
    FormatTerraPos = 6,
    FormatNrcanPpp = 7,
    FormatPosMv = 8,
    FormatAnpp = 9
};

// By the file's suffix; anything unknown is user-defined ASCII.
qint32 formatFromFileName(const QString &path);
QString formatName(qint32 id);
QString defaultSuffix(qint32 id);
// The file-dialog filter, or only its pattern; empty for unknown ids.
QString formatFileFilter(qint32 id, bool descriptive);
// 0 when no descriptive filter equals the text.
qint32 formatFromFilter(const QString &filter);
QStringList formatFileFilters(bool includeAll, bool descriptive);
QString formatFileFilterString(bool includeAll, bool descriptive);
bool usesReferenceTime(qint32 id);
bool offersUpdateRateLimit(qint32 id);

} // namespace Tvl::Traject
