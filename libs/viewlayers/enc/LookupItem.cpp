/*
 * Picks apart the text of look-up entries: what stands between an instruction's parentheses, the
 * numbers behind category and table words, and the two halves of a condition. Both instruction
 * getters walk the strings in order with one shared parenthesis search, and a string that fails it
 * is passed over for the next.
 */
#include "viewlayers/enc/LookupItem.h"

namespace Tvl::Enc {

namespace {

// The text between the "(" and ")" that follow the keyword; false when the form is broken.
bool parenthesised(const QString &instruction, const QString &keyword, QString &inside)
{
    const int at = instruction.indexOf(keyword);
    if (at < 0)
        return false;
    // The search starts behind the keyword, so text between it and the bracket is tolerated. The
    // first ")" ends the parameter; nested brackets are not paired.
    const int open = instruction.indexOf('(', at + keyword.size());
    if (open < 0)
        return false;
    const int close = instruction.indexOf(')', open + 1);
    if (close < 0)
        return false;
    inside = instruction.mid(open + 1, close - open - 1);
    return true;
}

} // namespace

QString LookupItem::symbolName() const
{
    for (const QString &instruction : instructions) {
        QString inside;
        if (!parenthesised(instruction, QStringLiteral("SY"), inside))
            continue;
        const int comma = inside.indexOf(',');
        // "SY(ABC01,45)" has "ABC01,45" inside and gives "ABC01".
        return comma < 0 ? inside : inside.left(comma);
    }
    return {};
}

QString LookupItem::instructionParameter(const QString &keyword) const
{
    for (const QString &instruction : instructions) {
        QString inside;
        if (parenthesised(instruction, keyword, inside))
            return inside;
    }
    return {};
}

int LookupItem::categoryNumber(const QString &word)
{
    static const char *const words[] = {"DISPLAY_BASE", "STANDARD", "OTHER", "MARINERS_STANDARD",
        "MARINERS_OTHER"};
    // The match is exact and case-sensitive. Numbers start at 1, which keeps 0 for an unknown
    // word: "STANDARD" gives 2.
    for (int i = 0; i < 5; ++i)
        if (word == QLatin1String(words[i]))
            return i + 1;
    return 0;
}

int LookupItem::tableNumber(const QString &word)
{
    static const char *const words[] = {"SYMBOLIZED_BOUNDARIES", "PLAIN_BOUNDARIES", "LINES",
        "SIMPLIFIED", "PAPER_CHART"};
    for (int i = 0; i < 5; ++i)
        if (word == QLatin1String(words[i]))
            return i + 1;
    return 0;
}

void LookupItem::splitCondition(const QString &text, QString &acronym, QString &value)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if ((c >= '0' && c <= '9') || c == ',') {
            acronym = text.left(i);
            value = text.mid(i);
            return;
        }
    }
    // Without a digit or comma the whole text is the acronym, and a value left over from an
    // earlier call is wiped.
    acronym = text;
    value.clear();
}

} // namespace Tvl::Enc
