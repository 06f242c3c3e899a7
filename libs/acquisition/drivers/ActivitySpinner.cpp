/*
 * Steps round a ring of four characters; built without the en dash, successive calls give (-),
 * (\), (|), (/) and then (-) again.
 */
#include "acquisition/drivers/ActivitySpinner.h"

namespace Tvl::OrvixShared {

ActivitySpinner::ActivitySpinner(bool enDash)
    : m_characters { enDash ? QChar(0x2013) : QChar(u'-'), QChar(u'\\'), QChar(u'|'),
        QChar(u'/') }
{ }

QString ActivitySpinner::nextText()
{
    const QString text = QStringLiteral("(") + m_characters[m_next] + QStringLiteral(")");
    m_next = (m_next + 1) % m_characters.size();
    return text;
}

} // namespace Tvl::OrvixShared
