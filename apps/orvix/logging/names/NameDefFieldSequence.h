#pragma once

#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

// The sequence number, printf-style. A format that is not one decimal integer conversion
// gives "%04d", so that a hand-edited setting never reaches the formatter.
class NameDefFieldSequence : public NameDefField
{
public:
    static constexpr int Kind = 3;

    explicit NameDefFieldSequence(const QString &format = QStringLiteral("%04d"));

    QString displayName() const override;
    int fieldType() const override;
    NameDefField_Ptr clone() const override;
    QString text(bool useUtc, const NameContext &context) const override;

    // Exactly one conversion d, i or u (flags, width and precision of at most two digits),
    // otherwise only text and "%%".
    static bool isValidFormat(const QString &format);
};

} // namespace LogFileNameFormat
