#include "logging/names/NameDefFieldSequence.h"

#include <QRegularExpression>

namespace LogFileNameFormat {

NameDefFieldSequence::NameDefFieldSequence(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldSequence::displayName() const
{
    return QStringLiteral("Sequence Number");
}

int NameDefFieldSequence::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldSequence::clone() const
{
    return std::make_shared<NameDefFieldSequence>(format());
}

QString NameDefFieldSequence::text(bool, const NameContext &context) const
{
    const QString used = isValidFormat(format()) ? format() : QStringLiteral("%04d");
    return QString::asprintf(used.toUtf8().constData(), context.sequenceNumber);
}

bool NameDefFieldSequence::isValidFormat(const QString &format)
{
    // Flags, width and precision are bounded so that no format can ask for a huge text.
    static const QRegularExpression pattern(
        QStringLiteral("^(?:[^%]|%%)*%[-+ 0]{0,4}[0-9]{0,2}(?:\\.[0-9]{0,2})?[diu](?:[^%]|%%)*$"));
    return pattern.match(format).hasMatch();
}

} // namespace LogFileNameFormat
