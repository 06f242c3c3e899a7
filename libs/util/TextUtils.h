#pragma once

#include <QString>
#include <QtGlobal>

#include <string>

// Small text operations: digits, comparison, hashing and UTF-8.
namespace Tvl::Util {

// Moves the run of numeric characters at the end of the text into the result.
QString trailingDigits(QString &text);
qint32 countDigits(const QString &text);
// The UTF-16 code units in reverse order.
QString reversed(const QString &text);
// Whether the whole text reads as a floating-point number.
bool isNumberText(const QString &text);
// Keep only "0" to "9" (and ".").
void keepDigits(QString &text);
void keepDigitsAndPoints(QString &text);
void removeDigits(QString &text);
// The index of the n-th occurrence of c; -1 when there are fewer, 0 for n <= 0.
qint32 indexOfNth(const QString &text, char c, qint32 n);

// One longest common subsequence of the two texts; its table grows with the
// product of the lengths.
QString longestCommonSubsequence(const QString &a, const QString &b);
// Levenshtein distance with unit costs.
qint32 editDistance(const QString &a, const QString &b);
// 100 for equal texts, else 100 - distance * 100 / longer length, rounded.
qint32 similarityPercent(const QString &a, const QString &b);

// Jenkins' one-at-a-time hash; of the Latin-1 bytes for a text (0 for none).
quint32 bytesHash(const char *bytes, qsizetype length);
quint32 textHash(const QString &text);

// Code points up to U+10FFFF; an invalid sequence throws std::range_error.
std::wstring utf8ToWide(const std::string &utf8);
std::string wideToUtf8(const std::wstring &wide);

} // namespace Tvl::Util
