/*
 * Fills a vector of prime meridians from GDAL's CSV table, with longitudes converted to degrees,
 * and looks entries up by longitude, code or name. Name lookups do not compare the loaded names: a
 * fixed table turns the text into an EPSG code, and that code is then searched for in the vector.
 * The two static functions use the fixed table alone and work without a load.
 */
#include "geodesy/PrimeMeridianCollection.h"

#include "geodesy/GdalData.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace Tvl {
namespace GDALWrapper {

namespace {

// The names are in lower case because codeForName searches for them in lower-cased text.
struct KnownMeridian
{
    int code;
    const char *name;
};

// In alphabetical order: when a text names several, the last one found decides.
const KnownMeridian knownMeridians[] = {
    { 8912, "athens" },
    { 8907, "bern" },
    { 8904, "bogota" },
    { 8910, "brussels" },
    { 8909, "ferro" },
    { 8901, "greenwich" },
    { 8908, "jakarta" },
    { 8902, "lisbon" },
    { 8905, "madrid" },
    { 8913, "oslo" },
    { 8903, "paris" },
    { 8906, "rome" },
    { 8911, "stockholm" },
};

constexpr int greenwichCode = 8901;
constexpr double matchTolerance = 1e-10;

// EPSG angle units in which the file gives the Greenwich longitude.
enum AngleUnit
{
    Radian = 9101,
    Degree = 9102,
    ArcMinute = 9103,
    ArcSecond = 9104,
    Grad = 9105,
    SexagesimalDms = 9110,
    DegreeSupplier = 9122
};

// EPSG's sexagesimal DMS: sign, degrees, ".", two digits of minutes, two of seconds, then the
// decimals of the seconds. Read from the text, so that no binary rounding shifts the digits.
double dmsToDegrees(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // The sign is taken off first and applied to the finished sum. Otherwise "-0.30" would lose
    // it, as its degrees are zero; it gives -0.5.
    const bool negative = t.startsWith(QLatin1Char('-'));
    if (negative || t.startsWith(QLatin1Char('+')))
        t.remove(0, 1);
    const int dot = t.indexOf(QLatin1Char('.'));
    const QString degreeText = dot < 0 ? t : t.left(dot);
    QString fraction = dot < 0 ? QString() : t.mid(dot + 1);
    // Trailing zeros may be absent from the text: "17.4" means 40 minutes, not 4, so the fraction
    // is filled to "4000".
    fraction = fraction.leftJustified(4, QLatin1Char('0'));
    bool okDegrees = false;
    bool okMinutes = false;
    bool okSeconds = false;
    const double degrees = degreeText.isEmpty() ? 0.0 : degreeText.toDouble(&okDegrees);
    const double minutes = fraction.left(2).toDouble(&okMinutes);
    // For "2.2014025" the minutes are 20 and this text is "14.025", giving 2 + 20 / 60 + 14.025 /
    // 3600, about 2.337229 degrees.
    const QString secondsText = fraction.mid(2, 2) + QLatin1Char('.') + fraction.mid(4);
    const double seconds = secondsText.toDouble(&okSeconds);
    *ok = (okDegrees || degreeText.isEmpty()) && okMinutes && okSeconds;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return negative ? -value : value;
}

// A value that cannot be parsed gives 0, the same longitude as Greenwich, and the caller is not
// told.
double longitudeInDegrees(const QString &valueText, const QString &unitText)
{
    bool ok = false;
    // Handled before the plain number conversion, because here the digits after the point are
    // minutes and seconds, not a decimal fraction.
    if (unitText.toInt() == SexagesimalDms) {
        const double value = dmsToDegrees(valueText, &ok);
        return ok ? value : 0.0;
    }
    const double value = valueText.toDouble(&ok);
    if (!ok)
        return 0.0;
    switch (unitText.toInt()) {
    case Radian:
        return value * 180.0 / M_PI;
    case ArcMinute:
        return value / 60.0;
    case ArcSecond:
        return value / 3600.0;
    case Grad:
        // 400 grads make 360 degrees, so 2.5969213 grads become about 2.337229 degrees.
        return value * 0.9;
    case Degree:
    case DegreeSupplier:
    // An unknown or unreadable unit is taken as degrees.
    default:
        return value;
    }
}

} // namespace

PrimeMeridianCollection::~PrimeMeridianCollection() = default;

bool PrimeMeridianCollection::load()
{
    // Cleared before reading, so entries of an earlier load do not survive a failed one.
    clear();
    const bool read = readGdalDataTable(
        QStringLiteral("prime_meridian.csv"), 10, [this](const QStringList &fields) {
            // Deprecated rows are left out; the header has no code.
            const int code = fields.at(0).toInt();
            // Field 9 is the highest index used here, so a row must have ten fields.
            if (fields.at(9).toInt() != 0 || code == 0)
                return;
            sPrimeMeridian meridian;
            meridian.code = code;
            meridian.name = fields.at(1);
            meridian.longitude = longitudeInDegrees(fields.at(2), fields.at(3));
            push_back(meridian);
        });
    if (!read)
        return false;
    // Sorting moves the entries, so indices and pointers obtained before a load must not be used
    // after it.
    sortByName();
    return !empty();
}

int PrimeMeridianCollection::indexOfLongitude(double longitude) const
{
    for (size_t i = 0; i < size(); ++i) {
        // Longitudes converted from other units carry rounding, so exact equality could miss them.
        // The first entry within the tolerance wins.
        if (std::abs(at(i).longitude - longitude) < matchTolerance)
            return static_cast<int>(i);
    }
    return -1;
}

const sPrimeMeridian *PrimeMeridianCollection::findByLongitude(double longitude) const
{
    const int i = indexOfLongitude(longitude);
    // Points into the vector itself and is valid only until the collection is changed or sorted.
    return i < 0 ? nullptr : &at(static_cast<size_t>(i));
}

int PrimeMeridianCollection::indexOfCode(int code) const
{
    for (size_t i = 0; i < size(); ++i) {
        if (at(i).code == code)
            return static_cast<int>(i);
    }
    return -1;
}

int PrimeMeridianCollection::indexOfName(const QString &text) const
{
    const int code = codeForName(text);
    // Text that names no known meridian thus selects Greenwich, and -1 means the chosen code is
    // not among the loaded rows.
    return indexOfCode(code == 0 ? greenwichCode : code);
}

int PrimeMeridianCollection::codeForName(const QString &text)
{
    const QString lower = text.toLower();
    int code = 0;
    for (const KnownMeridian &known : knownMeridians) {
        // The search goes on after a match, so "Paris, Rome" gives 8906. Any position counts, even
        // inside a longer word.
        if (lower.contains(QLatin1String(known.name)))
            code = known.code;
    }
    return code;
}

QString PrimeMeridianCollection::nameForCode(int code)
{
    for (const KnownMeridian &known : knownMeridians) {
        if (known.code == code)
            return QString::fromLatin1(known.name);
    }
    return QString();
}

void PrimeMeridianCollection::sortByName()
{
    std::sort(begin(), end(), [](const sPrimeMeridian &a, const sPrimeMeridian &b) {
        // Entries whose names differ only in case compare equal, and their order among themselves
        // is not fixed.
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

} // namespace GDALWrapper
} // namespace Tvl
