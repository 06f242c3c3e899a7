#include "logging/names/NameDefFieldUserDef.h"

namespace LogFileNameFormat {

NameDefFieldUserDef::NameDefFieldUserDef(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldUserDef::displayName() const
{
    return QStringLiteral("User Defined Text");
}

int NameDefFieldUserDef::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldUserDef::clone() const
{
    return std::make_shared<NameDefFieldUserDef>(format());
}

QString NameDefFieldUserDef::text(bool, const NameContext &) const
{
    return format();
}

} // namespace LogFileNameFormat
