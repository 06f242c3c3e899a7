#include "util/TextUtils.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace Tvl::Util {

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

template <typename Keep> void keepOnly(QString &text, Keep keep)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : qAsConst(text)) {
        if (keep(c))
            kept += c;
    }
    text = kept;
}

[[noreturn]] void badConversion()
{
    throw std::range_error("bad conversion");
}

bool isScalarValue(char32_t code)
{
    return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

} // namespace

QString trailingDigits(QString &text)
{
    int start = text.size();
    while (start > 0 && text.at(start - 1).isNumber())
        --start;
    const QString digits = text.mid(start);
    text.truncate(start);
    return digits;
}

qint32 countDigits(const QString &text)
{
    return qint32(std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isNumber(); }));
}

QString reversed(const QString &text)
{
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

bool isNumberText(const QString &text)
{
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

void keepDigits(QString &text)
{
    keepOnly(text, isAsciiDigit);
}

void keepDigitsAndPoints(QString &text)
{
    keepOnly(text, [](QChar c) { return isAsciiDigit(c) || c == QLatin1Char('.'); });
}

void removeDigits(QString &text)
{
    keepOnly(text, [](QChar c) { return !isAsciiDigit(c); });
}

qint32 indexOfNth(const QString &text, char c, qint32 n)
{
    if (n <= 0)
        return 0;
    int index = -1;
    for (qint32 found = 0; found < n; ++found) {
        index = text.indexOf(QLatin1Char(c), index + 1);
        if (index < 0)
            return -1;
    }
    return index;
}

QString longestCommonSubsequence(const QString &a, const QString &b)
{
    const int m = a.size();
    const int n = b.size();
    const auto at = [n](int i, int j) { return std::size_t(i) * std::size_t(n + 1) + j; };
    std::vector<int> table(std::size_t(m + 1) * std::size_t(n + 1), 0);
    for (int i = 1; i <= m; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (b.at(j - 1) == a.at(i - 1))
                table[at(i, j)] = table[at(i - 1, j - 1)] + 1;
            else
                table[at(i, j)] = std::max(table[at(i, j - 1)], table[at(i - 1, j)]);
        }
    }
    int length = table[at(m, n)];
    QString result(length, QChar());
    int i = m;
    int j = n;
    while (i > 0 && j > 0) {
        if (b.at(j - 1) == a.at(i - 1)) {
            result[--length] = a.at(i - 1);
            --i;
            --j;
        } else if (table[at(i, j - 1)] < table[at(i - 1, j)]) {
            --i;
        } else {
            --j;
        }
    }
    return result;
}

qint32 editDistance(const QString &a, const QString &b)
{
    if (a == b)
        return 0;
    if (a.isEmpty())
        return b.size();
    if (b.isEmpty())
        return a.size();
    const QString &outer = a.size() < b.size() ? a : b;
    const QString &inner = a.size() < b.size() ? b : a;
    std::vector<int> previous(std::size_t(inner.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j)
        previous[j] = int(j);
    for (int i = 1; i <= outer.size(); ++i) {
        current[0] = i;
        for (int j = 1; j <= inner.size(); ++j) {
            const int substitution = previous[j - 1] + (outer.at(i - 1) == inner.at(j - 1) ? 0 : 1);
            current[j] = std::min({ current[j - 1] + 1, previous[j] + 1, substitution });
        }
        std::swap(previous, current);
    }
    return previous.back();
}

qint32 similarityPercent(const QString &a, const QString &b)
{
    if (a == b)
        return 100;
    const double longer = std::max(a.size(), b.size());
    return qint32(std::floor(100.0 - editDistance(a, b) * 100.0 / longer + 0.5));
}

quint32 bytesHash(const char *bytes, qsizetype length)
{
    quint32 h = 0;
    for (qsizetype i = 0; i < length; ++i) {
        h += static_cast<unsigned char>(bytes[i]);
        h *= 1025u;
        h ^= h >> 6;
    }
    h *= 9u;
    h ^= h >> 11;
    h *= 32769u;
    return h;
}

quint32 textHash(const QString &text)
{
    if (text.isEmpty())
        return 0;
    const QByteArray bytes = text.toLatin1();
    return bytesHash(bytes.constData(), bytes.size());
}

std::wstring utf8ToWide(const std::string &utf8)
{
    static_assert(sizeof(wchar_t) >= 4, "wide characters hold whole code points here");
    std::wstring wide;
    wide.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int extra = 0;
        char32_t code = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
            least = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
            least = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
            least = 0x10000;
        } else {
            badConversion();
        }
        if (utf8.size() - i < std::size_t(extra) + 1)
            badConversion();
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                badConversion();
            code = (code << 6) | (next & 0x3F);
        }
        // Over-long forms and surrogates are no valid UTF-8.
        if (code < least || !isScalarValue(code))
            badConversion();
        wide += static_cast<wchar_t>(code);
        i += std::size_t(extra) + 1;
    }
    return wide;
}

std::string wideToUtf8(const std::wstring &wide)
{
    std::string utf8;
    utf8.reserve(wide.size());
    for (const wchar_t w : wide) {
        const char32_t code = static_cast<char32_t>(w);
        if (!isScalarValue(code))
            badConversion();
        if (code < 0x80) {
            utf8 += char(code);
        } else if (code < 0x800) {
            utf8 += char(0xC0 | (code >> 6));
            utf8 += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            utf8 += char(0xE0 | (code >> 12));
            utf8 += char(0x80 | ((code >> 6) & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        } else {
            utf8 += char(0xF0 | (code >> 18));
            utf8 += char(0x80 | ((code >> 12) & 0x3F));
            utf8 += char(0x80 | ((code >> 6) & 0x3F));
            utf8 += char(0x80 | (code & 0x3F));
        }
    }
    return utf8;
}

} // namespace Tvl::Util
