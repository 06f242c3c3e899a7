#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// The primary vehicle's name as it is.
class NameDefFieldVehicleName : public NameDefField
{
public:
    static constexpr int Kind = 4;

    explicit NameDefFieldVehicleName(const QString &format = QStringLiteral("%s"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;
};

} // namespace LogFileNameFormat
