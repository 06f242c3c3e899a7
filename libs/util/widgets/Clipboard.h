#pragma once

#include <QString>
#include <QStringList>

class QTableWidget;

// Copying texts and tables for other programs. GUI thread.
namespace Tvl::AppUtil {

// Every cell followed by a tab and every row by a line feed; the header row first when asked.
QString tableText(const QTableWidget *table, bool withHeader);
void copyTableToClipboard(const QTableWidget *table, bool withHeader);
void copyTextToClipboard(const QString &text);
// Each line followed by a line feed.
void copyLinesToClipboard(const QStringList &lines);
QString clipboardText();

} // namespace Tvl::AppUtil
