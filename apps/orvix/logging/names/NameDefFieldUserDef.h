#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// Free text: the format itself.
class NameDefFieldUserDef : public NameDefField
{
public:
    static constexpr int Kind = 6;

    explicit NameDefFieldUserDef(const QString &format = QStringLiteral("Your Text"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;
};

} // namespace LogFileNameFormat
