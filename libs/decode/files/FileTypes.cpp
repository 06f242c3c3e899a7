/*
 * Holds what the suite knows of each file type by its number: names, extensions, dialog filters,
 * and the groups a type belongs to. The number is also the row index of the table, so the
 * constants, the table and the literal numbers in the group tests have to change together.
 * Detection goes from a path's suffix to a number, first by a list of name parts and then by
 * asking GDAL. The dialog functions go the other way, walking the numbers in order and turning the
 * wanted ones into filter texts, which fileTypeFromFilter can map back.
 */
#include "decode/files/FileTypes.h"

#include "geodesy/GdalDrivers.h"

#include <QFileInfo>

#include <array>

namespace Tvl::Decode {

namespace {

struct FileTypeRow
{
    const char *name;
    const char *extension;
    const char *filter;
    const char *pattern;
};

// Row n describes type n, so a new type needs its row at the same position. A row too few still
// compiles and leaves null pointers at the end; a row too many does not compile. The grid row has
// empty filter texts because its extensions come from GDAL.
const std::array<FileTypeRow, FileType::Last + 1> &fileTypeTable()
{
    static const std::array<FileTypeRow, FileType::Last + 1> table { {
        { "XYZ ASCII Comma Delimited", "pts", "All Files (*.*)", "*.*" },
        { "Tarvelin Result File", "tvlres", "Tarvelin Result (*.tvlres)", "*.tvlres" },
        { "FAU Format", "fau", "FAU (*.fau)", "*.fau" },
        { "XYZ ASCII Comma Delimited", "pts", "XYZ Files (*.pts *.xyz)", "*.pts *.xyz" },
        { "Generic Sensor Format (GSF)", "gsf", "Generic Sensor Format (*.gsf)", "*.gsf" },
        { "Kongsberg ALL File", "all", "Kongsberg ALL (*.all)", "*.all" },
        { "Lidar Points (LAS)", "las", "Lidar Points (*.las)", "*.las" },
        { "Compressed Lidar Points (LAZ)", "laz", "Compressed Lidar Points (*.laz)", "*.laz" },
        { "Hypack Result File", "hs2", "Hypack Result Files (*.hs2 *.hs2x)", "*.hs2 *.hs2x" },
        { "eXtended Triton Format (XTF)", "xtf", "eXtended Triton Format (XTF) (*.xtf)", "*.xtf" },
        { "Hypack Raw File (HSX)", "hsx", "Hypack Raw Files (HSX) (*.hsx)", "*.hsx" },
        { "User Defined ASCII", "txt", "User Defined ASCII (*.txt)", "*.txt" },
        { "Teledyne PDS File", "pds", "Teledyne PDS Files (*.pds)", "*.pds" },
        { "QPS QINSy Data File", "qpd", "QPS QINSy Data Files (*.qpd)", "*.qpd" },
        { "Tarvelin Raw File", "tvlraw", "Tarvelin Raw (*.tvlraw)", "*.tvlraw" },
        { "WSV Binary (MBES)", "mbes", "WSV Binary (MBES) (*.mbes)", "*.mbes" },
        { "GeoSwath GS4 Result File", "sff", "GeoSwath GS4 Result File (*.sff)", "*.sff" },
        { "WASSP Data File", "wmbf", "WASSP Data File (*.wmbf)", "*.wmbf" },
        { "GeoSwath Raw File", "rdf", "GeoSwath Raw File (*.rdf)", "*.rdf" },
        { "Kongsberg KMALL File", "kmall", "Kongsberg KMALL (*.kmall)", "*.kmall" },
        { "RWS Raai ASCII", "pts", "RWS Raai ASCII (*.pts)", "*.pts" },
        { "RWS Raai ASCII (BBH)", "pts", "RWS Raai ASCII (BBH) (*.pts)", "*.pts" },
        { "RWS Raai ASCII (Format 2)", "pts", "RWS Raai ASCII (Format 2) (*.pts)", "*.pts" },
        { "Teledyne Reson 7K", "s7k", "Teledyne Reson 7K (*.s7k)", "*.s7k" },
        { "GDAL Supported Grid", "pts", "", "" },
        { "Edgetech JSF", "jsf", "EdgeTech JSF (*.jsf)", "*.jsf" },
    } };
    return table;
}

bool inRange(int type)
{
    return type >= 0 && type <= FileType::Last;
}

// The text is looked for anywhere in the upper-case suffix, not compared as a whole: "hs2x"
// matches "HS2". A rule whose text contains another rule's text therefore has to stand before it.
struct SuffixRule
{
    const char *text;
    int type;
};

// Tested in order; "KMALL" before "ALL".
constexpr SuffixRule suffixRules[] = {
    { "TVLRES", FileType::TvlResult },
    { "FAU", FileType::Fau },
    { "XYZ", FileType::Xyz },
    { "PTS", FileType::Xyz },
    { "GSF", FileType::Gsf },
    { "KMALL", FileType::KongsbergKmAll },
    { "ALL", FileType::KongsbergAll },
    { "LAS", FileType::Las },
    { "LAZ", FileType::Laz },
    { "HS2", FileType::HypackHs2 },
    { "XTF", FileType::Xtf },
    { "HSX", FileType::HypackHsx },
    { "TXT", FileType::UserAscii },
    { "PDS", FileType::Pds },
    { "QPD", FileType::Qpd },
    { "TVLRAW", FileType::TvlRaw },
    { "MBES", FileType::Mbes },
    { "SFF", FileType::GeoSwathSff },
    { "WMBF", FileType::Wassp },
    { "RDF", FileType::GeoSwathRdf },
    { "S7K", FileType::Reson7k },
    { "JSF", FileType::EdgeTechJsf },
};

} // namespace

// Types 5, 12, 17 and 19 are both result and raw types. Unknown and the types 20 to 22 are
// neither, so a dialog filter list never picks 20 to 22 by group.
bool isResultFileType(int type)
{
    return (type >= 1 && type <= 8) || (type >= 11 && type <= 13) || (type >= 15 && type <= 17)
        || type == 19 || type == 24;
}

bool isRawFileType(int type)
{
    switch (type) {
    case 5:
    case 9:
    case 10:
    case 12:
    case 14:
    case 17:
    case 18:
    case 19:
    case 23:
    case 25:
        return true;
    default:
        return false;
    }
}

bool isTextOrQpdType(int type)
{
    return type == FileType::UserAscii || type == FileType::Qpd;
}

// The same five types as in fileTypeMayBeGeographic, written as numbers.
bool hasFirstPositionType(int type)
{
    return type == 4 || type == 5 || type == 11 || type == 17 || type == 19;
}

// The same six types as in fileTypeAllowsDateOverrule, written as numbers.
bool isFileTypeSetA(int type)
{
    return type == 3 || type == 4 || type == 8 || type == 11 || type == 15 || type == 24;
}

// Lists the types left out, so a newly added type belongs to the set unless it is named here.
// Unknown and numbers out of range give true as well.
bool isFileTypeSetB(int type)
{
    switch (type) {
    case 4:
    case 6:
    case 7:
    case 8:
    case 12:
    case 13:
    case 24:
        return false;
    default:
        return true;
    }
}

bool fileTypeMayBeGeographic(int type)
{
    switch (type) {
    case FileType::Gsf:
    case FileType::KongsbergAll:
    case FileType::UserAscii:
    case FileType::Wassp:
    case FileType::KongsbergKmAll:
        return true;
    default:
        return false;
    }
}

bool fileTypeAllowsDateOverrule(int type)
{
    switch (type) {
    case FileType::Xyz:
    case FileType::Gsf:
    case FileType::HypackHs2:
    case FileType::UserAscii:
    case FileType::Mbes:
    case FileType::GdalGrid:
        return true;
    default:
        return false;
    }
}

int detectFileType(const QString &path)
{
    // Only the part after the last dot counts: "line.all.txt" is user ASCII, not a Kongsberg file.
    const QString suffix = QFileInfo(path).suffix();
    const QString upper = suffix.toUpper();
    for (const SuffixRule &rule : suffixRules) {
        if (upper.contains(QLatin1String(rule.text)))
            return rule.type;
    }
    // GDAL is asked last, so an extension that both it and the rules know keeps the type of the
    // rule.
    if (!suffix.isEmpty() && GDALWrapper::isKnownGdalExtension(suffix.toLower()))
        return FileType::GdalGrid;
    return FileType::Unknown;
}

int detectFileTypePreferText(const QString &path, bool preferText)
{
    const int type = detectFileType(path);
    // A ".pts" path gives Xyz without the preference and UserAscii with it; a ".las" path stays
    // Las either way.
    if (preferText
        && (type == FileType::Unknown || type == FileType::Xyz || type == FileType::GdalGrid))
        return FileType::UserAscii;
    return type;
}

// A number outside the table falls back to the XYZ extension, as fileTypeName falls back to the
// XYZ name, while fileTypeFilter returns an empty text.
QString fileTypeExtension(int type)
{
    return inRange(type) ? QString::fromLatin1(fileTypeTable()[size_t(type)].extension)
                         : QStringLiteral("pts");
}

QString fileTypeName(int type)
{
    return inRange(type) ? QString::fromLatin1(fileTypeTable()[size_t(type)].name)
                         : QStringLiteral("XYZ ASCII Comma Delimited");
}

QString fileTypeFilter(int type, bool full)
{
    if (!inRange(type))
        return QString();
    const FileTypeRow &row = fileTypeTable()[size_t(type)];
    return QString::fromLatin1(full ? row.filter : row.pattern);
}

int fileTypeFromFilter(const QString &filter)
{
    for (int type = 0; type <= FileType::Last; ++type) {
        const QString text = fileTypeFilter(type, true);
        // The grid row's text is empty; without this test an empty filter would be taken for a
        // grid instead of Unknown.
        if (!text.isEmpty() && text == filter)
            return type;
    }
    return FileType::Unknown;
}

QStringList fileDialogFilters(bool includeAllFiles, bool includeText, bool includeQpd,
    bool includeGrids, bool full, int groups)
{
    QStringList filters;
    // Type 0 is the "All Files" row; it comes first when wanted and is not subject to the group
    // test.
    for (int type = includeAllFiles ? 0 : 1; type <= FileType::Last; ++type) {
        if (type == FileType::GdalGrid)
            continue;
        if (type == FileType::Qpd && !includeQpd)
            continue;
        // This test covers QPD too, so QPD files are listed only with both includeQpd and
        // includeText set.
        if (isTextOrQpdType(type) && !includeText)
            continue;
        if (type != FileType::Unknown) {
            // One matching group is enough, and a type in both groups is still listed once.
            const bool wanted = ((groups & fileTypeGroupResult) && isResultFileType(type))
                || ((groups & fileTypeGroupRaw) && isRawFileType(type));
            if (!wanted)
                continue;
        }
        const QString pattern = fileTypeFilter(type, false);
        // Short patterns are split into single ones: "*.pts *.xyz" becomes two entries, while the
        // full text "XYZ Files (*.pts *.xyz)" stays one.
        if (full || !pattern.contains(QLatin1Char(' ')))
            filters.append(fileTypeFilter(type, full));
        else
            filters.append(pattern.split(QLatin1Char(' '), Qt::SkipEmptyParts));
    }
    // Grids are added only when the result group is asked for alone; with the raw bit set too,
    // groups is 3 and they are left out.
    if (includeGrids && groups == fileTypeGroupResult)
        filters.append(GDALWrapper::gdalExtensionList(true, QStringLiteral("GRID - ")));
    return filters;
}

QString fileDialogFilterString(bool includeAllFiles, bool includeText, bool includeQpd,
    bool includeGrids, bool full, int groups)
{
    // Qt file dialogs expect two semicolons between filters.
    return fileDialogFilters(includeAllFiles, includeText, includeQpd, includeGrids, full, groups)
        .join(QStringLiteral(";;"));
}

} // namespace Tvl::Decode
