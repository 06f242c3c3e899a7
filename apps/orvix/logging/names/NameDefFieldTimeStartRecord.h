#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// The start of the recording as a time of day, in Qt's date-time format syntax.
class NameDefFieldTimeStartRecord : public NameDefField
{
public:
    static constexpr int Kind = 2;

    explicit NameDefFieldTimeStartRecord(const QString &format = QStringLiteral("hhmmss"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    FormatChoices formatChoices() const override;
    QString text(bool useUtc, const NameContext &context) const override;

protected:
    QString formatTime(double seconds, bool useUtc) const;
};

} // namespace LogFileNameFormat
