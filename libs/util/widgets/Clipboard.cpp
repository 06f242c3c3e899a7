#include "util/widgets/Clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QTableWidget>

namespace Tvl::AppUtil {

QString tableText(const QTableWidget *table, bool withHeader)
{
    QString text;
    if (!table)
        return text;
    const QChar tab = QLatin1Char('\t');
    const QChar lineFeed = QLatin1Char('\n');
    if (withHeader) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem *item = table->horizontalHeaderItem(column))
                text += item->text();
            text += tab;
        }
        text += lineFeed;
    }
    for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
            if (const QTableWidgetItem *item = table->item(row, column))
                text += item->text();
            text += tab;
        }
        text += lineFeed;
    }
    return text;
}

void copyTableToClipboard(const QTableWidget *table, bool withHeader)
{
    copyTextToClipboard(tableText(table, withHeader));
}

void copyTextToClipboard(const QString &text)
{
    QApplication::clipboard()->setText(text);
}

void copyLinesToClipboard(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    copyTextToClipboard(text);
}

QString clipboardText()
{
    return QApplication::clipboard()->text();
}

} // namespace Tvl::AppUtil
