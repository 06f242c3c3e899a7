#pragma once

#include <QString>
#include <QStringList>

namespace Tvl::Decode {

// File type numbers of the formats the suite reads; 0 is unknown.
namespace FileType {
constexpr int Unknown = 0;
constexpr int TvlResult = 1;
constexpr int Fau = 2;
constexpr int Xyz = 3;
constexpr int Gsf = 4;
constexpr int KongsbergAll = 5;
constexpr int Las = 6;
constexpr int Laz = 7;
constexpr int HypackHs2 = 8;
constexpr int Xtf = 9;
constexpr int HypackHsx = 10;
constexpr int UserAscii = 11;
constexpr int Pds = 12;
constexpr int Qpd = 13;
constexpr int TvlRaw = 14;
constexpr int Mbes = 15;
constexpr int GeoSwathSff = 16;
constexpr int Wassp = 17;
constexpr int GeoSwathRdf = 18;
constexpr int KongsbergKmAll = 19;
constexpr int RwsRaai = 20;
constexpr int RwsRaaiBbh = 21;
constexpr int RwsRaai2 = 22;
constexpr int Reson7k = 23;
constexpr int GdalGrid = 24;
constexpr int EdgeTechJsf = 25;
constexpr int Last = 25;
} // namespace FileType

// Group bits of fileDialogFilters.
constexpr int fileTypeGroupResult = 1;
constexpr int fileTypeGroupRaw = 2;

bool isResultFileType(int type);
bool isRawFileType(int type);
bool isTextOrQpdType(int type);
bool hasFirstPositionType(int type);
bool isFileTypeSetA(int type);
bool isFileTypeSetB(int type);
// Types whose points may come in geographic coordinates.
bool fileTypeMayBeGeographic(int type);
// Types whose survey date may be overruled on import.
bool fileTypeAllowsDateOverrule(int type);

// The type named by the path's suffix; the first matching name wins.
int detectFileType(const QString &path);
// As detectFileType, but user ASCII for the types a text file could be.
int detectFileTypePreferText(const QString &path, bool preferText);

QString fileTypeExtension(int type);
QString fileTypeName(int type);
// "Kongsberg ALL (*.all)", or with full false the pattern "*.all".
QString fileTypeFilter(int type, bool full);
// The first type whose full filter text is the text; 0 when none.
int fileTypeFromFilter(const QString &filter);

QStringList fileDialogFilters(bool includeAllFiles, bool includeText, bool includeQpd,
    bool includeGrids, bool full, int groups);
QString fileDialogFilterString(bool includeAllFiles, bool includeText, bool includeQpd,
    bool includeGrids, bool full, int groups);

} // namespace Tvl::Decode
