/*
 * Turns an item id into a short text key and back: one letter for the kind, then the ids separated
 * by commas. A typed key puts 'T' and the item type in front. The letters in kindOfLetter() and
 * key() mirror each other, so a change to one needs the same change in the other.
 */
#include "data/ItemId.h"

#include <QStringList>

namespace Tvl::Data {

namespace {

QByteArray twoIds(char letter, qint32 first, qint32 second)
{
    return QByteArray(1, letter) + QByteArray::number(first) + ',' + QByteArray::number(second);
}

QByteArray oneId(char letter, qint32 first)
{
    return QByteArray(1, letter) + QByteArray::number(first);
}

// Leaves kind unwritten when the letter is unknown.
bool kindOfLetter(QChar letter, qint32 &kind)
{
    switch (letter.unicode()) {
    case 'A':
        kind = 506;
        return true;
    case 'B':
        kind = 100;
        return true;
    case 'C':
        kind = 107;
        return true;
    case 'D':
        kind = 103;
        return true;
    case 'E':
        kind = 108;
        return true;
    case 'F':
        kind = 102;
        return true;
    case 'G':
        kind = 105;
        return true;
    case 'L':
        kind = 9;
        return true;
    case 'M':
        kind = 4;
        return true;
    case 'O':
        kind = 1;
        return true;
    case 'Q':
        kind = 109;
        return true;
    case 'R':
        kind = 106;
        return true;
    case 'V':
        kind = 101;
        return true;
    case 'X':
        kind = 104;
        return true;
    default:
        return false;
    }
}

} // namespace

QByteArray ItemId::key() const
{
    switch (dataKind) {
    case 4:
        return twoIds('M', firstId, secondId);
    case 9:
        return twoIds('L', firstId, secondId);
    case 100:
        return twoIds('B', firstId, secondId);
    case 101: {
        QByteArray text = twoIds('V', firstId, secondId);
        // The third id is written only when set: ids 5, 2, 0 give "V5,2" and 5, 2, 7 give
        // "V5,2,7". Reading fills a missing id with 0, so both come back intact.
        if (thirdId != 0)
            text += ',' + QByteArray::number(thirdId);
        return text;
    }
    case 107:
        return twoIds('C', firstId, secondId);
    case 102:
        return oneId('F', firstId);
    case 103:
        return oneId('D', firstId);
    case 104:
        return oneId('X', firstId);
    case 105:
        return oneId('G', firstId);
    case 106:
        return oneId('R', firstId);
    case 108:
        return oneId('E', firstId);
    case 109:
        return oneId('Q', firstId);
    case 506:
        return oneId('A', firstId);
    // Kind 1 and kinds without a letter of their own end up here, and the text reads back as kind
    // 1.
    default:
        return oneId('O', firstId);
    }
}

QByteArray ItemId::typedKey() const
{
    // Item type 12 with kind 100 and ids 3 and 4 gives "T12B3,4".
    return 'T' + QByteArray::number(itemType) + key();
}

bool ItemId::fromKeyText(const QString &text)
{
    if (text.isEmpty())
        return false;
    qint32 kind = 0;
    // Checked before any member is written, so text with an unknown letter leaves the id as it
    // was.
    if (!kindOfLetter(text.at(0), kind))
        return false;

    dataKind = kind;
    // Cleared first because the text may hold fewer than three ids, and old values must not
    // survive.
    firstId = secondId = thirdId = 0;
    const QStringList parts = text.mid(1).split(QLatin1Char(','));
    qint32 *const ids[] = { &firstId, &secondId, &thirdId };
    // Parts after the third are ignored, and a part that is not a number becomes 0.
    for (int i = 0; i < parts.size() && i < 3; ++i)
        *ids[i] = parts.at(i).toInt();
    return true;
}

bool ItemId::readTypedKey(const QString &text)
{
    if (!text.startsWith(QLatin1Char('T')))
        return false;
    int end = 1;
    // isDigit() also accepts digits of other scripts; the limit of 128 keeps to ASCII.
    while (end < text.size() && text.at(end).isDigit() && text.at(end).unicode() < 128)
        ++end;
    // The text ended within the digits, so no kind letter follows.
    if (end >= text.size())
        return false;
    // For "T12B3,4" end is 3: "12" becomes the item type and "B3,4" goes on to fromKeyText().
    itemType = text.mid(1, end - 1).toInt();
    return fromKeyText(text.mid(end));
}

} // namespace Tvl::Data
