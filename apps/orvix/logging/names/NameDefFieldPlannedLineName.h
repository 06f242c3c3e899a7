#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// The planned line's name; "NoLine" when it is empty.
class NameDefFieldPlannedLineName : public NameDefField
{
public:
    static constexpr int Kind = 5;

    explicit NameDefFieldPlannedLineName(const QString &format = QStringLiteral("%s"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;
};

} // namespace LogFileNameFormat
