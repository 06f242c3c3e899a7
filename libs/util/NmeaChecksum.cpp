#include "util/NmeaChecksum.h"

namespace Tvl::Util {

namespace {

const QLatin1String lineEnd("\r\n");

int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

quint8 nmeaChecksum(const QString &sentence)
{
    if (sentence.size() < 2)
        return 0;
    int end = sentence.indexOf(QLatin1Char('*'));
    if (end < 0)
        end = sentence.indexOf(QLatin1Char('\r'));
    if (end < 0)
        end = sentence.size();
    uint sum = 0;
    for (int i = 1; i < end; ++i) {
        const ushort code = sentence.at(i).unicode();
        sum ^= code > 0xFF ? 0u : code;
    }
    return static_cast<quint8>(sum);
}

void appendNmeaChecksum(QString &sentence)
{
    if (sentence.contains(QLatin1Char('*')))
        return;
    const quint8 sum = nmeaChecksum(sentence);
    const int crlf = sentence.indexOf(lineEnd);
    if (crlf >= 0)
        sentence.truncate(crlf);
    sentence += QLatin1Char('*') + QStringLiteral("%1").arg(sum, 2, 16, QLatin1Char('0')).toUpper();
    if (crlf >= 0)
        sentence += lineEnd;
}

bool nmeaChecksumOk(const QString &sentence)
{
    if (sentence.isEmpty())
        return true;
    const int star = sentence.lastIndexOf(QLatin1Char('*'));
    if (star < 0 || sentence.size() - star - 1 < 2)
        return false;
    const int high = hexDigit(sentence.at(star + 1));
    const int low = hexDigit(sentence.at(star + 2));
    if (high < 0 || low < 0)
        return false;
    return nmeaChecksum(sentence) == high * 16 + low;
}

} // namespace Tvl::Util
