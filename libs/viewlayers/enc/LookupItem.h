#pragma once

#include <QString>
#include <QStringList>

#include <map>

namespace Tvl::Enc {

// One entry of an S-52 look-up table: the class it portrays, the attribute values it asks
// for and its instruction strings.
struct LookupItem
{
    int classCode = 0;
    QString className;
    int category = 0;
    int table = 0;
    int viewingGroup = 0;
    int displayPriority = 0;
    int radarPriority = 0;
    QStringList instructions;
    std::map<QString, QString> conditions;

    // The symbol of the first "SY(name[,...])" instruction; empty without one.
    QString symbolName() const;
    // The text inside the parentheses of the first instruction holding the keyword.
    QString instructionParameter(const QString &keyword) const;

    static int categoryNumber(const QString &word);
    static int tableNumber(const QString &word);
    // "COLOUR1,3" gives COLOUR and "1,3": the split is at the first digit or comma.
    static void splitCondition(const QString &text, QString &acronym, QString &value);
};

} // namespace Tvl::Enc
