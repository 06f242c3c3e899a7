#pragma once

#include <QString>
#include <QVector>

namespace Tvl::OrvixShared {

// A four-character text spinner that driver panels turn on every data message, so that the
// operator sees data keep arriving.
class ActivitySpinner
{
public:
    // The first character is the en dash, or the hyphen-minus without the flag.
    explicit ActivitySpinner(bool enDash = true);

    // "(" + the next character + ")".
    QString nextText();

private:
    QVector<QChar> m_characters;
    int m_index = 0;
};

} // namespace Tvl::OrvixShared
