#pragma once

#include "logging/names/NameContext.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace LogFileNameFormat {

// One part of a log file name; what its format means depends on the kind.
class NameDefField
{
public:
    using FormatChoices = QList<QPair<QString, QString>>; // (label, format)

    explicit NameDefField(const QString &format);

    virtual QString displayName() const = 0;
    virtual int fieldType() const = 0;
    virtual std::shared_ptr<NameDefField> clone() const = 0;
    virtual FormatChoices formatChoices() const;
    virtual QString text(bool useUtc, const NameContext &context) const = 0;
    virtual ~NameDefField();

    const QString &format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format; }

private:
    QString m_format;
};

using NameDefField_Ptr = std::shared_ptr<NameDefField>;

} // namespace LogFileNameFormat
