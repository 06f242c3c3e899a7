#include "decode/formats/SeparatorRegExp.h"

#include "decode/formats/FormatDef.h"

namespace Tvl::Decode::Fmt {

namespace {

QString firstCharacter(const QString &separator)
{
    return separator.isEmpty() ? QStringLiteral(",") : separator.left(1);
}

} // namespace

QRegularExpression separatorRegExp(const FormatDef &format)
{
    QStringList used { format.Separator };
    if (format.Separator2Used)
        used.append(format.Separator2);
    if (format.Separator3Used)
        used.append(format.Separator3);
    // Escaped one by one: "-" or "]" must not turn the class into a range or end it.
    QString pattern = QStringLiteral("[");
    for (const QString &separator : used)
        pattern += QRegularExpression::escape(firstCharacter(separator));
    pattern += QLatin1Char(']');
    return QRegularExpression(pattern);
}

} // namespace Tvl::Decode::Fmt
