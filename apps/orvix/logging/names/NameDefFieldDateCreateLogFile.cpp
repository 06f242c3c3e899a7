#include "logging/names/NameDefFieldDateCreateLogFile.h"

namespace LogFileNameFormat {

NameDefFieldDateCreateLogFile::NameDefFieldDateCreateLogFile(const QString &format)
    : NameDefFieldDateStartRecord(format)
{ }

QString NameDefFieldDateCreateLogFile::displayName() const
{
    return QStringLiteral("Date - Create Log File");
}

int NameDefFieldDateCreateLogFile::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldDateCreateLogFile::clone() const
{
    return std::make_shared<NameDefFieldDateCreateLogFile>(format());
}

QString NameDefFieldDateCreateLogFile::text(bool useUtc, const NameContext &context) const
{
    return formatTime(context.creationTime, useUtc);
}

} // namespace LogFileNameFormat
