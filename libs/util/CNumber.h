#pragma once

#include <QString>
#include <QtGlobal>

// Numbers typed by the user or read from text files in the C locale: a full stop as decimal
// point and no group separators, so that "1,500" and "0,050" are no numbers rather than 1500
// and 50 (QLocale::c() on its own reads a comma before three digits as thousands).
namespace Tvl::Util {

// The text, surrounding white space ignored, read as one number. False, with value untouched,
// when it is not wholly one.
bool readCDouble(const QString &text, double &value);
bool readCInt(const QString &text, qint32 &value);
bool readCUInt(const QString &text, quint32 &value);

// The number, or the fallback when the text is none.
double cDouble(const QString &text, double fallback = 0.0);
qint32 cInt(const QString &text, qint32 fallback = 0);
quint32 cUInt(const QString &text, quint32 fallback = 0U);

} // namespace Tvl::Util
