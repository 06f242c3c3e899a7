#include "decode/formats/NumberFormat.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <vector>

namespace Tvl::Decode::Fmt {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Skips up to two digits; more make the pattern invalid.
bool skipNumber(const QByteArray &text, int &i)
{
    int digits = 0;
    while (i < text.size() && isDigit(text.at(i))) {
        ++i;
        ++digits;
    }
    return digits <= 2;
}

bool isValidPattern(const QByteArray &text)
{
    int conversions = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) != '%')
            continue;
        ++i;
        if (i < text.size() && text.at(i) == '%')
            continue;
        while (i < text.size() && std::strchr("-+ #0", text.at(i)) && text.at(i) != '\0')
            ++i;
        if (!skipNumber(text, i))
            return false;
        if (i < text.size() && text.at(i) == '.') {
            ++i;
            if (!skipNumber(text, i))
                return false;
        }
        if (i < text.size() && text.at(i) == 'l')
            ++i;
        if (i >= text.size() || text.at(i) == '\0' || !std::strchr("fFeEgGaA", text.at(i)))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

QString printDouble(const char *pattern, double value)
{
    char small[128];
    const int length = std::snprintf(small, sizeof small, pattern, value);
    if (length < 0)
        return QString();
    if (static_cast<size_t>(length) < sizeof small)
        return QString::fromLatin1(small, length);
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), pattern, value);
    return QString::fromLatin1(buffer.data(), length);
}

} // namespace

bool isNumberPattern(const QString &pattern)
{
    return isValidPattern(pattern.toLatin1());
}

QString formatNumberPattern(const QString &pattern, double value)
{
    const QByteArray text = pattern.toLatin1();
    if (!isValidPattern(text))
        return QString();
    return printDouble(text.constData(), value);
}

QString fixedText(double value, int decimals)
{
    const int bounded = decimals < 0 ? 0 : (decimals > 99 ? 99 : decimals);
    const QByteArray pattern = "%." + QByteArray::number(bounded) + "f";
    return printDouble(pattern.constData(), value);
}

} // namespace Tvl::Decode::Fmt
