#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// The start of the recording as a date, in Qt's date-time format syntax.
class NameDefFieldDateStartRecord : public NameDefField
{
public:
    static constexpr int Kind = 1;

    explicit NameDefFieldDateStartRecord(const QString &format = QStringLiteral("yyyyMMdd"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    FormatChoices formatChoices() const override;
    QString text(bool useUtc, const NameContext &context) const override;

protected:
    // The time in UTC or local time, formatted with the field's format.
    QString formatTime(double seconds, bool useUtc) const;
};

} // namespace LogFileNameFormat
