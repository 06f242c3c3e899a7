#include "logging/names/NameDefFieldTimeStartRecord.h"

#include "util/TimeConversion.h"

#include <QDateTime>

namespace LogFileNameFormat {

NameDefFieldTimeStartRecord::NameDefFieldTimeStartRecord(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldTimeStartRecord::displayName() const
{
    return QStringLiteral("Time - Start Recording");
}

int NameDefFieldTimeStartRecord::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldTimeStartRecord::clone() const
{
    return std::make_shared<NameDefFieldTimeStartRecord>(format());
}

NameDefField::FormatChoices NameDefFieldTimeStartRecord::formatChoices() const
{
    return { { QStringLiteral("HHMMSS"), QStringLiteral("hhmmss") },
        { QStringLiteral("HHMMSSsss"), QStringLiteral("hhmmsszzz") } };
}

QString NameDefFieldTimeStartRecord::text(bool useUtc, const NameContext &context) const
{
    return formatTime(context.startTime, useUtc);
}

QString NameDefFieldTimeStartRecord::formatTime(double seconds, bool useUtc) const
{
    const QDateTime time = Tvl::Util::qDateTimeFromSeconds(seconds);
    return (useUtc ? time : time.toLocalTime()).toString(format());
}

} // namespace LogFileNameFormat
