#pragma once

#include <QString>
#include <QVector>

namespace Tvl::OrvixShared {

// Four characters in turn, each between parentheses, that driver widgets add
// to a title to show that data keeps arriving.
class ActivitySpinner
{
public:
    // The first character is an en dash with the flag, else a hyphen.
    explicit ActivitySpinner(bool enDash);

    // The current character in parentheses; then on to the next, round.
    QString nextText();

private:
    QVector<QChar> m_characters;
    int m_next = 0;
};

} // namespace Tvl::OrvixShared
