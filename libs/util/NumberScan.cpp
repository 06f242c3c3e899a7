#include "util/NumberScan.h"

#include <QString>

#include <charconv>
#include <system_error>

namespace Tvl::Util {

namespace {

bool isAsciiSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Digits, signs, a point and exponents: what from_chars and Qt read alike.
bool isPlainNumberText(const char *begin, const char *end)
{
    for (const char *p = begin; p != end; ++p) {
        const char c = *p;
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    }
    return true;
}

bool qtDouble(const char *begin, const char *end, double &value)
{
    bool ok = false;
    const double read = QString::fromLatin1(begin, int(end - begin)).toDouble(&ok);
    if (ok)
        value = read;
    return ok;
}

} // namespace

bool scanDouble(const char *begin, const char *end, double &value)
{
    while (begin != end && isAsciiSpace(*begin))
        ++begin;
    while (end != begin && isAsciiSpace(end[-1]))
        --end;
    if (begin == end)
        return false;
    // Words ("inf", "nan"), bytes beyond ASCII and out-of-range values: Qt decides.
    if (!isPlainNumberText(begin, end))
        return qtDouble(begin, end, value);
    const char *first = begin;
    if (*first == '+' && end - first > 1 && first[1] != '-' && first[1] != '+')
        ++first;
    double read = 0.0;
    const std::from_chars_result r = std::from_chars(first, end, read, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range)
        return qtDouble(begin, end, value);
    if (r.ec != std::errc() || r.ptr != end)
        return false;
    value = read;
    return true;
}

} // namespace Tvl::Util
