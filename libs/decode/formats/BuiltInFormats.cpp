/*
 * Builds the predefined text formats as FormatDef values: a description, separators, optional
 * header lines and an ordered list of fields. The makers give their fields as short id, pattern
 * and option entries, which the local helpers turn into FieldDef objects; layouts cut by position
 * use column instead. List order is column order, since CodecASCII pairs the n-th part of a line
 * with the n-th field. Definitions are returned by value, so a caller may alter one without
 * touching the next that is built.
 */
#include "decode/formats/BuiltInFormats.h"

#include <initializer_list>

namespace Tvl::Decode::Fmt {

namespace {

constexpr int32_t wgs84Option = 2;
// Item for fixed text: the pattern itself is the text, as in "N/A" or "M".
constexpr int32_t comment = 101;
constexpr int32_t date = 509;
constexpr int32_t time = 508;
constexpr int32_t splitByPosition = 1;
constexpr int32_t nmeaChecksum = 1;
constexpr int32_t sbgQinertiaTable = 1;

struct F
{
    int32_t itemId;
    const char *format;
    int32_t option = 0;
};

// Leaves the description empty; described fills it in where a format names its fields.
FieldDef field(const F &f)
{
    FieldDef def(f.itemId, QString::fromLatin1(f.format), QString());
    def.FieldOption = f.option;
    return def;
}

// Sets name, separator and fields and leaves the rest at the FormatDef defaults, so header lines,
// a second separator or a split mode have to be set afterwards.
FormatDef format(const char *name, const char *separator, std::initializer_list<F> fields)
{
    FormatDef def;
    def.Description = QString::fromUtf8(name);
    def.Separator = QString::fromLatin1(separator);
    for (const F &f : fields)
        def.fields.append(field(f));
    return def;
}

// The header goes into headerLines and not into the fields, so field indexes count from the first
// item after it: in $GPHDT index 0 is the heading.
FormatDef sentence(
    const char *name, const char *header, bool checksum, std::initializer_list<F> fields)
{
    FormatDef def = format(name, ",", fields);
    def.headerLines = QStringList { QString::fromLatin1(header) };
    def.CheckSumType = checksum ? nmeaChecksum : 0;
    return def;
}

// Pads a format with columns that must be there but have no data behind them.
void appendComments(FormatDef &def, int count, const char *text)
{
    for (int i = 0; i < count; ++i)
        def.fields.append(field({ comment, text }));
}

FieldDef described(const F &f, const char *description)
{
    FieldDef def = field(f);
    def.Description = QString::fromLatin1(description);
    return def;
}

// Calls the FieldDef constructor for positioned fields, which takes the description first and the
// id third, unlike the one used in field.
FieldDef column(
    int32_t itemId, const char *format, const char *description, int32_t start, int32_t length)
{
    return FieldDef(
        QString::fromLatin1(description), QString::fromLatin1(format), itemId, start, length);
}

} // namespace

// Both variants share one field list; just the name and separator differ. CodecASCII starts out
// with the comma one.
FormatDef makeXyzFormat(bool comma)
{
    return format(comma ? "XYZ comma delimited" : "XYZ space delimited", comma ? "," : " ",
        { { 603, "%.3f" }, { 604, "%.3f" }, { 605, "%.3f" } });
}

FormatDef makeEdfFormat()
{
    return format("EDF Format", " ",
        { { 603, "%.2f" }, { 604, "%.2f" }, { 605, "%.2f" }, { time, "HH:mm:ss.zzz" },
            { date, "dd/MM/yyyy" } });
}

// The variants share the header line set after the switch. The default branch returns ahead of it,
// so an unknown variant stays an untouched FormatDef.
FormatDef makeBbhFormat(int variant)
{
    FormatDef def;
    switch (variant) {
    case 0:
        def = format("RWS BBH SingleBeam (Bulk)", ",",
            { { 603, "%.2f" }, { 604, "%.2f" }, { 605, "%.2f" }, { date, "yyyyMMdd" },
                { time, "HHmmss" } });
        break;
    case 1:
        def = format("Raai-ASCII file (BBH Format)", " ",
            { { 603, "%.2f" }, { 604, "%.2f" }, { 605, "%.2f" }, { date, "dd/MM/yy" },
                { time, "HH:mm:ss" } });
        break;
    case 2:
        def = format("Raai-ASCII file (BBH Format 2)", " ",
            { { comment, "           " }, { date, "dd/MM/yy" }, { time, "HH:mm:ss" },
                { 603, "%10.2f" }, { 604, "%10.2f" }, { 605, "%6.2f" } });
        break;
    default:
        return def;
    }
    def.headerLines = QStringList { QStringLiteral("NoLine") };
    return def;
}

// CodecASCII derives its beam angle, intensity, quality and classification flags from 503, 506,
// 507 and 608. It writes 607 as 1 for an accepted beam and 0 for a rejected one.
FormatDef makeExtendAsciiFormat()
{
    return format("Extend ASCII Format", ",",
        { { date, "dd-MM-yyyy" }, { time, "HH:mm:ss.zzz" }, { 603, "%.2f" }, { 604, "%.2f" },
            { 605, "%.2f" }, { 503, "%.2f" }, { 506, "%.2f" }, { 507, "%.0f" }, { 608, "%.0f" },
            { 607, "%.0f" } });
}

FormatDef makeGridStatisticsFormat()
{
    return format("Mean/Min/Max/95Conf/Count", " ",
        { { 1001, "%.2f" }, { 1002, "%.2f" }, { 1003, "%.2f" }, { 1004, "%.2f" }, { 1005, "%.2f" },
            { 1009, "%.2f" }, { 1006, "%.0f" } });
}

// Dates and times come as two pairs, 1016 with 1017 and 1014 with 1015, so the halves of a pair
// should move together.
FormatDef makeGridAllFieldsFormat()
{
    return format("All Fields - Comma Sep", ",",
        { { 1001, "%.2f" }, { 1002, "%.2f" }, { 1019, "%.2f" }, { 1020, "%.2f" }, { 1003, "%.2f" },
            { 1004, "%.2f" }, { 1005, "%.2f" }, { 1013, "%.2f" }, { 1006, "%.0f" },
            { 1007, "%.0f" }, { 1008, "%.2f" }, { 1009, "%.2f" }, { 1010, "%.2f" },
            { 1022, "%.2f" }, { 1011, "%.2f" }, { 1023, "%.2f" }, { 1012, "%.2f" },
            { 1018, "%.2f" }, { 1016, "dd-MM-yyyy" }, { 1017, "HH:mm:ss.zzz" },
            { 1014, "dd-MM-yyyy" }, { 1015, "HH:mm:ss.zzz" }, { 1021, "%.3f" } });
}

FormatDef makeGeoLocatorPointsFormat()
{
    return format("Geo Locator Points", " ",
        { { 603, "%.2f" }, { 604, "%.2f" }, { 605, "%.2f" }, { 102, "%s" }, { date, "yyyy-MM-dd" },
            { time, "HH:mm:ss.zzz" } });
}

// Fields 13, 14 and 15 carry the WGS84 option here; makeTvlVariousFormat lists the same ids
// without it.
FormatDef makeTrajectoryDefaultFormat()
{
    return format("Trajectory Default", ",",
        { { date, "dd-MM-yyyy" }, { time, "HH:mm:ss.zzz" }, { 13, "%.2f", wgs84Option },
            { 14, "%.2f", wgs84Option }, { 15, "%.2f", wgs84Option }, { 16, "%.0f" },
            { 17, "%.2f" }, { 18, "%.2f" }, { 19, "%.2f" }, { 1, "%.2f" }, { 2, "%.2f" },
            { 4, "%.2f" }, { 3, "%.2f" } });
}

FormatDef makeSbgQinertiaFormat()
{
    FormatDef def = format("SBG Qinertia", ",",
        { { date, "yyyy-MM-dd" }, { time, "HH:mm:ss.zzz" }, { 14, "%.2f", wgs84Option },
            { 13, "%.2f", wgs84Option }, { 15, "%.2f", wgs84Option }, { 18, "%.2f" },
            { 17, "%.2f" }, { 19, "%.2f" }, { comment, "RTK Fixed" }, { 4, "%.2f" }, { 3, "%.2f" },
            { 2, "%.2f" }, { 1, "%.2f" }, { comment, "N/A" }, { comment, "18" }, { 16, "%.0f" } });
    // Attaches the table to field 16 through its place at the end; a field added after it would
    // take the table instead.
    def.fields.last().translateTable = TranslateTable(sbgQinertiaTable);
    return def;
}

// Ends up with 57 columns: 10 from the list, 6 fillers, fields 2, 1 and 3, and 38 more fillers.
// The appends must keep this order, as the columns carry no names.
FormatDef makeAdvancedNavigationFormat()
{
    FormatDef def = format("Advanced Navigation Kinematica CSV", ",",
        { { comment, "N/A" }, { time, "U" }, { time, "u" }, { 16, "%.0f" },
            { 14, "%.2f", wgs84Option }, { 13, "%.2f", wgs84Option }, { 15, "%.2f", wgs84Option },
            { 18, "%.2f" }, { 17, "%.2f" }, { 19, "%.2f" } });
    def.DefaultExtension = QStringLiteral("csv");
    appendComments(def, 6, "N/A");
    def.fields.append(field({ 2, "%.2f" }));
    def.fields.append(field({ 1, "%.2f" }));
    def.fields.append(field({ 3, "%.2f" }));
    appendComments(def, 38, "N/A");
    return def;
}

// Latitude and longitude come twice, once for the digits and once for the NMEA hemisphere letter.
// Quality, satellite count and dilution are fixed text, so they do not follow the data.
FormatDef makeNmeaGgaFormat()
{
    return sentence("NMEA Position ($GPGGA)", "$GPGGA", true,
        { { time, "HHmmss.zzz" }, { 713, "ddmm.mmmmmmmm" }, { 713, "H" }, { 714, "dddmm.mmmmmmmm" },
            { 714, "H" }, { comment, "4" }, { comment, "20" }, { comment, "1.00" }, { 715, "%.3f" },
            { comment, "M" }, { comment, "0.00" }, { comment, "M" }, { comment, "0" },
            { comment, "0" } });
}

// The pattern %05.1f pads with zeros to five characters, so 7.5 is written as 007.5. The status A
// is fixed text, hence the sentence reports a valid fix whatever the data.
FormatDef makeNmeaRmcFormat()
{
    return sentence("NMEA Position ($GPRMC)", "$GPRMC", true,
        { { time, "HHmmss.zzz" }, { comment, "A" }, { 713, "ddmm.mmmmmmmm" }, { 713, "H" },
            { 714, "dddmm.mmmmmmmm" }, { 714, "H" }, { 705, "%05.1f" }, { 704, "%05.1f" },
            { date, "ddMMyy" }, { comment, "000.0" }, { comment, "E" } });
}

FormatDef makeNmeaHdtFormat()
{
    return sentence(
        "NMEA True Heading ($GPHDT)", "$GPHDT", true, { { 711, "%07.3f" }, { comment, "T" } });
}

// One date is written through three fields, since NMEA wants day, month and year apart. The two 00
// fields give a zero offset from UTC.
FormatDef makeNmeaZdaFormat()
{
    return sentence("NMEA Date/Time (GPZDA)", "$GPZDA", true,
        { { time, "HHmmss.zzz" }, { date, "dd" }, { date, "MM" }, { date, "yyyy" },
            { comment, "00" }, { comment, "00" } });
}

FormatDef makeResonTimeSyncFormat()
{
    return sentence("Reson Seabat 8000 Time Synchronizer", "$UTC", false,
        { { date, "yyyyMMdd" }, { time, "HHmmss.zzzz" } });
}

FormatDef makeTrimbleTimeTagFormat()
{
    FormatDef def = format("Trimble ASCII time tag", " ",
        { { date, "MM.dd.yy" }, { time, "HH:mm:ss" }, { comment, "56" } });
    // Set by hand, since sentence would force commas where this format uses spaces.
    def.headerLines = QStringList { QStringLiteral("UTC") };
    return def;
}

FormatDef makePashrFormat()
{
    FormatDef def = sentence("Novatel PASHR Attitude", "$PASHR", true,
        { { time, "HHmmss.zzz" }, { 711, "%.2f" }, { comment, "T" }, { 707, "%.2f" },
            { 706, "%.2f" }, { 709, "%.2f" } });
    appendComments(def, 5, "0");
    return def;
}

FormatDef makeQinsyPositionFormat()
{
    FormatDef def = sentence("QINSy->Tarvelin Position", "$TVLPOS", false,
        { { comment, "1" }, { 16, "%.0f" }, { date, "yyyy-MM-dd" }, { time, "HH:mm:ss.zzz" },
            { 700, "%.2f" }, { 701, "%.2f" }, { 702, "%.2f" }, { 703, "%.2f" }, { 706, "%.2f" },
            { 707, "%.2f" }, { 708, "%.2f" }, { 710, "%.2f" }, { 709, "%.2f" }, { 1119, "%.2f" },
            { 1113, "%.2f" } });
    // Index 13 is field 1119, the last but one; a field inserted ahead of it would shift the
    // index. With the factor, a value of 1500 is printed as 1.50.
    def.fields[13].ScaleFactor = 0.001;
    return def;
}

FormatDef makeAdcpPositionFormat()
{
    return sentence("ADCP Position ($GHR)", "$GHR", false,
        { { date, "ddMMyy" }, { time, "HHmmss.zzz" }, { comment, "0000.0" }, { comment, "0000.0" },
            { comment, "0.0" }, { 700, "%.2f" }, { 701, "%.2f" }, { 702, "%.2f" }, { 1106, "%.2f" },
            { 1105, "%.2f" } });
}

FormatDef makeSilasFormat()
{
    return sentence("Silas HydroMap2 ($XXX)", "$XXX", false,
        { { time, "HHmmss.zz" }, { 700, "%.2f" }, { 701, "%.2f" }, { 702, "%.2f" }, { 708, "%.2f" },
            { comment, "0.00" }, { 1108, "%s" }, { 907, "%.0f" } });
}

FormatDef makeTvlVariousFormat()
{
    FormatDef def = format("Tarvelin Various", ",",
        { { date, "yyyy-MM-dd" }, { time, "HH:mm:ss.zzz" }, { 13, "%.2f" }, { 14, "%.2f" },
            { 15, "%.2f" }, { 16, "%.0f" }, { 1, "%.2f" }, { 2, "%.2f" }, { 3, "%.2f" },
            { 4, "%.2f" }, { 6, "%.2f" }, { 7, "%.2f" }, { 8, "%.2f" }, { 34, "%.2f" },
            { 33, "%.2f" }, { 35, "%.2f" }, { 64, "%.2f" } });
    def.headerLines = QStringList { QStringLiteral("$TVL") };
    return def;
}

// Lines are cut at spaces and at equal signs. The -- fields stand for parts to step over; dropping
// one would pair field 7 with the wrong part.
FormatDef makeValeport740Format()
{
    FormatDef def = format("Valeport 740", " ",
        { { comment, "--" }, { comment, "--" }, { time, "HH:mm:ss" }, { comment, "--" },
            { comment, "--" }, { comment, "--" }, { 7, "%.2f" } });
    def.Separator2 = QStringLiteral("=");
    def.Separator2Used = true;
    def.SlotFieldIndex = 0;
    return def;
}

// The letter A is the separator: in xA1.25 the part before it is stepped over and 1.25 goes to
// field 7.
FormatDef makeVynerTideFormat()
{
    return format("Vyner Tide", "A", { { comment, "--" }, { 7, "%.2f" } });
}

// The fields are set after sentence, because that helper takes no descriptions. They matter, as
// ids are reused: 23, 39 and 40 are status, battery voltage and air pressure here but relative
// heading, mode and solution in makeInnovatumFormat.
FormatDef makePtidFormat()
{
    FormatDef def = sentence("NMEA PTID (Seabed Orinoco)", "$PTID", true, {});
    def.SlotFieldIndex = 1;
    def.fields = { described({ comment, "XXX" }, "Station ID"),
        described({ date, "ddMMyyyy" }, "Date"), described({ time, "HHmmss" }, "Time"),
        described({ 7, "%.2f" }, "Tide Channel1"), described({ comment, "M" }, "Tide Unit"),
        described({ 23, "%.0f" }, "Status"), described({ 39, "%.2f" }, "Battery Voltage"),
        described({ comment, "V" }, "Voltage Unit"), described({ 40, "%.2f" }, "Air Pressure"),
        described({ comment, "hPa" }, "Pressure Unit") };
    return def;
}

// The pair 8 and 11 comes twice with equal definitions, so position alone tells the two apart. The
// letter E cuts as a second separator beside the space.
FormatDef makeUnabaraFormat()
{
    FormatDef def = format("Unabara HydroBook 2F", " ",
        { { comment, "--" }, { 8, "%.2f" }, { 11, "%.2f" }, { comment, "--" }, { comment, "--" },
            { 8, "%.2f" }, { 11, "%.2f" }, { comment, "--" }, { comment, "--" } });
    def.headerLines = QStringList { QStringLiteral("D") };
    def.Separator2 = QStringLiteral("E");
    def.Separator2Used = true;
    return def;
}

// There is no separator; start and length cut the line. Slot takes one character at 1, and depth
// takes eight from 2.
FormatDef makeDeso15Format()
{
    FormatDef def = format("Deso15", "", {});
    def.headerLines = QStringList { QStringLiteral("D") };
    def.SplitMode = splitByPosition;
    def.SlotFieldIndex = 1;
    def.fields = { column(comment, "", "Slot", 1, 1), column(8, "%.2f", "Depth", 2, 8) };
    return def;
}

// The columns abut except for one gap: signal strength ends before 30 and the displacement starts
// at 36. Id 8 serves both burial depth and altitude, so a reader has to go by description or
// position.
FormatDef makeInnovatumFormat()
{
    FormatDef def = format("Innovatum SMARTRACK", "", {});
    def.SplitMode = splitByPosition;
    def.fields = { column(23, "%.0f", "Relative Heading", 21, 3), column(39, "%.0f", "Mode", 24, 1),
        column(40, "%.0f", "Solution", 25, 1), column(11, "%.0f", "Signal strength", 26, 4),
        column(33, "%.2f", "Horizontal Displacement", 36, 5),
        column(41, "%.2f", "Max Hor. Error", 41, 4),
        column(42, "%.2f", "Vertical Displacement", 45, 4),
        column(49, "%.2f", "Max Ver. Error", 49, 4), column(8, "%.2f", "Depth Of Burial", 53, 5),
        column(50, "%.2f", "Flowing", 58, 6), column(8, "%.2f", "Altitude", 64, 5),
        column(1, "%.1f", "Pitch", 69, 3), column(2, "%.1f", "Roll", 72, 3),
        column(3, "%.0f", "Heading", 75, 3) };
    return def;
}

// Point, grid and trajectory formats are not in this list, nor is makeTrimbleTimeTagFormat; they
// come from their own makers.
std::vector<FormatDef> outputFormats()
{
    return { makeNmeaGgaFormat(), makeNmeaRmcFormat(), makeNmeaHdtFormat(), makeNmeaZdaFormat(),
        makeResonTimeSyncFormat(), makePashrFormat(), makeQinsyPositionFormat(),
        makeAdcpPositionFormat(), makeSilasFormat() };
}

// The fixed-column pair goes at the end, so the first five keep their indexes whether or not it is
// asked for.
std::vector<FormatDef> inputFormats(bool withFixedColumns)
{
    std::vector<FormatDef> formats { makeValeport740Format(), makeVynerTideFormat(),
        makePtidFormat(), makeUnabaraFormat(), makeTvlVariousFormat() };
    if (withFixedColumns) {
        formats.push_back(makeDeso15Format());
        formats.push_back(makeInnovatumFormat());
    }
    return formats;
}

} // namespace Tvl::Decode::Fmt
