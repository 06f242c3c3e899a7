#include "util/CNumber.h"

#include <QLocale>

namespace Tvl::Util {

namespace {

// One per thread: a QLocale is reentrant, not thread-safe.
const QLocale &cLocale()
{
    static thread_local const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

template<typename T, typename Read>
bool readNumber(const QString &text, T &value, Read read)
{
    bool ok = false;
    const T number = read(cLocale(), text.trimmed(), &ok);
    if (ok)
        value = number;
    return ok;
}

} // namespace

bool readCDouble(const QString &text, double &value)
{
    return readNumber(text, value,
        [](const QLocale &c, const QString &t, bool *ok) { return c.toDouble(t, ok); });
}

bool readCInt(const QString &text, qint32 &value)
{
    return readNumber(
        text, value, [](const QLocale &c, const QString &t, bool *ok) { return c.toInt(t, ok); });
}

bool readCUInt(const QString &text, quint32 &value)
{
    return readNumber(
        text, value, [](const QLocale &c, const QString &t, bool *ok) { return c.toUInt(t, ok); });
}

double cDouble(const QString &text, double fallback)
{
    readCDouble(text, fallback);
    return fallback;
}

qint32 cInt(const QString &text, qint32 fallback)
{
    readCInt(text, fallback);
    return fallback;
}

quint32 cUInt(const QString &text, quint32 fallback)
{
    readCUInt(text, fallback);
    return fallback;
}

} // namespace Tvl::Util
