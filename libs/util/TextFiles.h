#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// Whole text files as lines, and the field separator of a text table.
namespace Tvl::Util {

// Every line of the file without its line end. False, with the list left
// untouched, when the file cannot be opened for reading as text.
bool readTextLines(QStringList &lines, const QString &path);

// One of ",", " ", tab or ";" for a table held in lines, judged on the last
// lineCount lines (all of them for -1). Comma when there are at least as many
// commas as lines, else the character that outnumbers each of the others;
// comma again when none does.
QChar guessSeparator(const QStringList &lines, int lineCount);

} // namespace Tvl::Util
