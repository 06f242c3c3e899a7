#include "acquisition/widgets/ActivitySpinner.h"

namespace Tvl::OrvixShared {

ActivitySpinner::ActivitySpinner(bool enDash)
    : m_characters { enDash ? QChar(0x2013) : QChar(0x2d), QChar(0x5c), QChar(0x7c), QChar(0x2f) }
{ }

QString ActivitySpinner::nextText()
{
    const QChar shown = m_characters.at(m_index);
    m_index = (m_index + 1) % m_characters.size();
    return QStringLiteral("(") + shown + QStringLiteral(")");
}

} // namespace Tvl::OrvixShared
