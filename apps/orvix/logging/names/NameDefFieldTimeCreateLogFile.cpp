#include "logging/names/NameDefFieldTimeCreateLogFile.h"

namespace LogFileNameFormat {

NameDefFieldTimeCreateLogFile::NameDefFieldTimeCreateLogFile(const QString &format)
    : NameDefFieldTimeStartRecord(format)
{ }

QString NameDefFieldTimeCreateLogFile::displayName() const
{
    return QStringLiteral("Time - Create Log File");
}

int NameDefFieldTimeCreateLogFile::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldTimeCreateLogFile::clone() const
{
    return std::make_shared<NameDefFieldTimeCreateLogFile>(format());
}

QString NameDefFieldTimeCreateLogFile::text(bool useUtc, const NameContext &context) const
{
    return formatTime(context.creationTime, useUtc);
}

} // namespace LogFileNameFormat
