#include "logging/names/NameDefFieldVehicleName.h"

namespace LogFileNameFormat {

NameDefFieldVehicleName::NameDefFieldVehicleName(const QString &format)
    : NameDefField(format)
{ }

QString NameDefFieldVehicleName::displayName() const
{
    return QStringLiteral("Primary Vehicle Name");
}

int NameDefFieldVehicleName::fieldType() const
{
    return Kind;
}

NameDefField_Ptr NameDefFieldVehicleName::clone() const
{
    return std::make_shared<NameDefFieldVehicleName>(format());
}

QString NameDefFieldVehicleName::text(bool, const NameContext &context) const
{
    return context.vehicleName;
}

} // namespace LogFileNameFormat
