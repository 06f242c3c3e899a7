#include "logging/names/NameDefFieldPlannedLineName.h"

namespace LogFileNameFormat {

NameDefFieldPlannedLineName::NameDefFieldPlannedLineName(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldPlannedLineName::displayName() const
{
    return QStringLiteral("Planned Line Name");
}

int NameDefFieldPlannedLineName::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldPlannedLineName::clone() const
{
    return std::make_shared<NameDefFieldPlannedLineName>(format());
}

QString NameDefFieldPlannedLineName::text(bool, const NameContext &context) const
{
    return context.plannedLineName.isEmpty() ? QStringLiteral("NoLine") : context.plannedLineName;
}

} // namespace LogFileNameFormat
