#include "logging/names/NameDefField.h"

namespace LogFileNameFormat {

NameDefField::NameDefField(const QString &format)
    : m_format(format)
{ }

NameDefField::~NameDefField() = default;

NameDefField::FormatChoices NameDefField::formatChoices() const
{
    return {};
}

} // namespace LogFileNameFormat
