#include "logging/names/NameDefFieldDateStartRecord.h"

#include "util/TimeConversion.h"

#include <QDateTime>

namespace LogFileNameFormat {

NameDefFieldDateStartRecord::NameDefFieldDateStartRecord(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldDateStartRecord::displayName() const
{
    return QStringLiteral("Date - Start Recording");
}

int NameDefFieldDateStartRecord::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldDateStartRecord::clone() const
{
    return std::make_shared<NameDefFieldDateStartRecord>(format());
}

NameDefField::FormatChoices NameDefFieldDateStartRecord::formatChoices() const
{
    return { { QStringLiteral("YYYYMMDD"), QStringLiteral("yyyyMMdd") },
        { QStringLiteral("YYMMDD"), QStringLiteral("yyMMdd") },
        { QStringLiteral("DDMMYY"), QStringLiteral("ddMMyy") },
        { QStringLiteral("DDMMYYYY"), QStringLiteral("ddMMyyyy") } };
}

QString NameDefFieldDateStartRecord::text(bool useUtc, const NameContext &context) const
{
    return formatTime(context.startTime, useUtc);
}

QString NameDefFieldDateStartRecord::formatTime(double seconds, bool useUtc) const
{
    const QDateTime time = Tvl::Util::qDateTimeFromSeconds(seconds);
    return (useUtc ? time : time.toLocalTime()).toString(format());
}

} // namespace LogFileNameFormat
