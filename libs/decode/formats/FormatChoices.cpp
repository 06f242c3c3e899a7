#include "decode/formats/FormatChoices.h"

#include "decode/formats/FormatDefaults.h"

#include <initializer_list>
#include <utility>

namespace Tvl::Decode::Fmt {

namespace {

struct Choice
{
    const char *name;
    const char *format;
    bool forReading;
};

const std::vector<Choice> &choicesOf(int32_t dataType)
{
    static const std::vector<Choice> integers = { { "N", "%.0f", true } };
    static const std::vector<Choice> doubles = {
        { "D", "%.0f", true },
        { "D.D", "%.1f", true },
        { "D.DD", "%.2f", true },
        { "D.DDD", "%.3f", true },
        { "D.DDDD", "%.4f", true },
        { "D.DDDDD", "%.5f", true },
        { "D.DDDDDD", "%.6f", true },
        { "D.DDDDDDDDDDD", "%.10f", true },
        { "D.DDDDDDDDDDDDDD", "%.13f", true },
        { "DDD.DDD", "%07.3f", true },
        { "DDMM.MMMMMMMM", "ddmm.mmmmmmmm", true },
        { "DDDMM.MMMMMMMM", "dddmm.mmmmmmmm", true },
        { "DD MM SS.SSSSSS H", "dd mm ss.ssssssss H", true },
        { "Hemisphere", "H", true },
    };
    static const std::vector<Choice> texts = { { "<string>", "%s", true } };
    static const std::vector<Choice> dates = {
        { "DD/MM/YYYY", "dd/MM/yyyy", true },
        { "DD-MM-YYYY", "dd-MM-yyyy", true },
        { "DDMMYYYY", "ddMMyyyy", true },
        { "DD.MM.YYYY", "dd.MM.yyyy", true },
        { "YYYY/MM/DD", "yyyy/MM/dd", true },
        { "YYYY-MM-DD", "yyyy-MM-dd", true },
        { "YYYYMMDD", "yyyyMMdd", true },
        { "YYYY/DD/MM", "yyyy/dd/MM", true },
        { "YYYY-DD-MM", "yyyy-dd-MM", true },
        { "YYYYDDMM", "yyyyddMM", true },
        { "DD/MM/YY", "dd/MM/yy", true },
        { "DD-MM-YY", "dd-MM-yy", true },
        { "DDMMYY", "ddMMyy", true },
        { "YY/MM/DD", "yy/MM/dd", true },
        { "YY-MM-DD", "yy-MM-dd", true },
        { "YYMMDD", "yyMMdd", true },
        { "MM/DD/YY", "MM/dd/yy", true },
        { "MM-DD-YY", "MM-dd-yy", true },
        { "MMDDYY", "MMddyy", true },
        { "YYYY", "yyyy", true },
        { "MM", "MM", true },
        { "DD", "dd", true },
    };
    static const std::vector<Choice> times = {
        { "HHMMSS", "HHmmss", true },
        { "HHMMSS.SS", "HHmmss.zz", false },
        { "HHMMSS.SSS", "HHmmss.zzz", true },
        { "HHMMSS.SSSS", "HHmmss.zzzz", false },
        { "HH:MM:SS", "HH:mm:ss", true },
        { "HH:MM:SS.S", "HH:mm:ss.z", false },
        { "HH:MM:SS.SS", "HH:mm:ss.zz", false },
        { "HH:MM:SS.SSS", "HH:mm:ss.zzz", true },
        { "HH/MM/SS", "HH/mm/ss", true },
        { "VisualWorks TimeStamp", "yyyyMMddHHmmsszzz", true },
        { "Unix Time", "U", true },
        { "Unix Time Fraction(us)", "u", true },
    };
    static const std::vector<Choice> none;
    switch (dataType) {
    case 2:
        return integers;
    case 6:
        return doubles;
    case 10:
        return texts;
    case 14:
        return dates;
    case 15:
        return times;
    default:
        return none;
    }
}

// Item ids given as single ids and inclusive ranges {first, last}.
std::vector<int32_t> expand(std::initializer_list<std::pair<int32_t, int32_t>> ranges)
{
    std::vector<int32_t> ids;
    for (const auto &range : ranges) {
        for (int32_t id = range.first; id <= range.second; ++id)
            ids.push_back(id);
    }
    return ids;
}

std::pair<int32_t, int32_t> one(int32_t id)
{
    return { id, id };
}

std::vector<int32_t> itemIdsOfKind(int32_t kind)
{
    switch (kind) {
    case 1:
        return expand(
            { one(509), one(508), one(101), { 603, 605 }, one(616), one(617), { 613, 615 },
                one(607), one(606), one(608), one(503), one(506), one(507), one(100), one(708) });
    case 2:
        return expand({ one(101), one(1001), one(1002), one(1019), one(1020), { 1003, 1005 },
            one(1013), { 1006, 1010 }, one(1022), one(1011), one(1023), one(1012), one(1018),
            { 1014, 1017 }, one(1021) });
    case 4:
        return expand({ one(509), one(508), one(101), { 1, 4 }, one(27), one(28), one(30), one(29),
            { 5, 7 }, { 13, 16 }, one(21), one(22), { 46, 48 }, one(26), { 43, 45 }, { 33, 35 },
            one(64), one(36), { 8, 11 }, one(23), { 39, 42 }, { 49, 63 } });
    case 8:
        return expand({ one(509), one(508), one(101), one(102), one(1500), { 603, 605 }, one(614),
            one(615), { 1501, 1505 } });
    case 16:
        return expand({ one(509), one(508), one(101), { 1, 4 }, { 13, 19 }, one(716) });
    case 32:
        return expand({ one(509), one(508), one(101), { 1, 4 }, one(27), one(28), one(30), one(29),
            { 13, 16 }, one(66), { 17, 19 }, { 5, 7 }, one(26), one(23), { 39, 42 }, { 49, 63 },
            { 46, 48 }, one(21), one(22), one(24), { 43, 45 }, { 33, 35 }, one(64), one(36),
            { 8, 11 }, one(25), { 401, 403 }, { 405, 408 }, { 500, 507 }, one(510), one(550),
            one(551), { 570, 580 }, { 600, 602 }, one(611), one(612), { 603, 610 }, one(616),
            one(617), { 700, 703 }, { 713, 715 }, { 706, 708 }, one(711), one(710), one(709),
            one(704), one(705), one(716), { 750, 757 }, { 1200, 1202 }, { 1204, 1206 }, one(1216),
            { 1210, 1212 }, one(1215), { 1600, 1606 }, { 1100, 1108 }, one(1121), { 1109, 1111 },
            one(1122), one(1123), { 1112, 1114 }, one(1120), { 1115, 1119 }, { 800, 805 },
            { 900, 908 }, one(200), one(201), one(220), one(221) });
    default:
        return {};
    }
}

bool isPositionItem(int32_t itemId)
{
    return (itemId >= 13 && itemId <= 15) || (itemId >= 603 && itemId <= 605)
        || (itemId >= 700 && itemId <= 702) || (itemId >= 1001 && itemId <= 1005) || itemId == 1010
        || itemId == 1019 || itemId == 1020 || (itemId >= 1101 && itemId <= 1103);
}

} // namespace

void formatChoices(int32_t dataType, QStringList &names, QStringList &formats, bool forReading)
{
    names.clear();
    formats.clear();
    for (const Choice &choice : choicesOf(dataType)) {
        if (forReading && !choice.forReading)
            continue;
        names.append(QString::fromLatin1(choice.name));
        formats.append(QString::fromLatin1(choice.format));
    }
}

void formatChoiceValues(
    int32_t dataType, QStringList &names, std::vector<QVariant> &values, bool forReading)
{
    QStringList formats;
    formatChoices(dataType, names, formats, forReading);
    values.assign(formats.cbegin(), formats.cend());
}

bool isKnownFormatString(int32_t itemId, const QString &format)
{
    if (format.isEmpty())
        return false;
    QStringList names;
    QStringList formats;
    formatChoices(dataTypeOf(itemId), names, formats, true);
    return formats.contains(format, Qt::CaseSensitive);
}

void separatorChoices(QStringList &names, QStringList &values)
{
    names = QStringList { QStringLiteral("COMMA"), QStringLiteral("SPACE"), QStringLiteral("TAB"),
        QStringLiteral("DASH"), QStringLiteral("COLON"), QStringLiteral("SEMICOLON") };
    values = QStringList { QStringLiteral(","), QStringLiteral(" "), QStringLiteral("\t"),
        QStringLiteral("-"), QStringLiteral(":"), QStringLiteral(";") };
}

void terminatorChoices(bool withNone, QStringList &names, QStringList &values)
{
    names
        = QStringList { QStringLiteral("<CR/LF>"), QStringLiteral("<CR>"), QStringLiteral("<LF>") };
    values = QStringList { QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n") };
    if (withNone) {
        names.append(QStringLiteral("<NONE>"));
        values.append(QString());
    }
}

bool fieldOptionChoices(int32_t itemId, QStringList &names, std::vector<QVariant> &values)
{
    names.clear();
    values.clear();
    if (!isPositionItem(itemId))
        return false;
    names = QStringList { QStringLiteral("Survey Datum E/N/H"),
        QStringLiteral("WGS-84 Lat/Lon/Height") };
    values = { QVariant(1), QVariant(2) };
    return true;
}

void fieldTypesOfKind(int32_t kind, QStringList &names, std::vector<QVariant> &itemIds)
{
    names.clear();
    itemIds.clear();
    for (const int32_t id : itemIdsOfKind(kind)) {
        names.append(fieldTypeName(id));
        itemIds.emplace_back(id);
    }
}

} // namespace Tvl::Decode::Fmt
