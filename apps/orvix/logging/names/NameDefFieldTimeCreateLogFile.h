#pragma once

#include "logging/names/NameDefFieldTimeStartRecord.h"

namespace LogFileNameFormat {

// The creation of the log file as a time of day.
class NameDefFieldTimeCreateLogFile : public NameDefFieldTimeStartRecord
{
public:
    static constexpr int Kind = 8;

    explicit NameDefFieldTimeCreateLogFile(const QString &format = QStringLiteral("hhmmss"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;
};

} // namespace LogFileNameFormat
