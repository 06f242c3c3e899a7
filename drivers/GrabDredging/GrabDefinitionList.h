#pragma once

#include "GrabDefinition.h"

#include <QList>
#include <QString>

namespace Dredging {

// The grabs a crane can carry, in the order the operator sees them.
class GrabDefinitionList : public QList<GrabDefinition>
{
public:
    using QList<GrabDefinition>::QList;

    // Appends the groups of the older INI file that hold a description; a missing file adds
    // nothing and is no error.
    bool loadFromFile(const QString &path);
    // The first definition of that description, compared without regard to case; -1 for none.
    int indexOf(const QString &description) const;
    const GrabDefinition *find(const QString &description) const;

    // Where the older definitions file lies: the suite's settings folder, "/Orvix/" and the
    // file name. Empty folder part when the application is not one of the suite.
    static QString definitionsFilePath();
};

} // namespace Dredging
