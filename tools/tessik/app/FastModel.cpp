#include "tessik/app/FastModel.h"

FastModel::FastModel(QObject *parent)
    : QStringListModel(parent)
{ }

void FastModel::appendLine(const QString &line)
{
    const int row = rowCount();
    insertRows(row, 1);
    setData(index(row), line);
    const int surplus = rowCount() - lineLimit;
    if (surplus > 0)
        removeRows(0, surplus);
}
