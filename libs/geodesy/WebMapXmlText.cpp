#include "geodesy/WebMapXmlText.h"

#include <QRegularExpression>

namespace Tvl {
namespace GDALWrapper {

QString escapeWebMapXmlValue(const QString &value)
{
    // A named, decimal or hexadecimal character reference right after the "&".
    static const QRegularExpression entity(
        QStringLiteral("&(?:[A-Za-z_][A-Za-z0-9._-]*|#[0-9]+|#[xX][0-9A-Fa-f]+);"));
    QString result;
    result.reserve(value.size());
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('<'))
            result += QStringLiteral("&lt;");
        else if (c == QLatin1Char('>'))
            result += QStringLiteral("&gt;");
        else if (c == QLatin1Char('&')
            && !entity
                    .match(value, i, QRegularExpression::NormalMatch,
                        QRegularExpression::AnchoredMatchOption)
                    .hasMatch())
            result += QStringLiteral("&amp;");
        else
            result += c;
    }
    return result;
}

} // namespace GDALWrapper
} // namespace Tvl
