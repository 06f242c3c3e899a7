#pragma once

#include "logging/names/NameDefFieldDateStartRecord.h"

namespace LogFileNameFormat {

// The creation of the log file as a date.
class NameDefFieldDateCreateLogFile : public NameDefFieldDateStartRecord
{
public:
    static constexpr int Kind = 7;

    explicit NameDefFieldDateCreateLogFile(const QString &format = QStringLiteral("yyyyMMdd"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;
};

} // namespace LogFileNameFormat
