/*
 * Orders table cells by the numbers kept under Qt::UserRole; when either value cannot convert to
 * double, the base class's own comparison decides.
 */
#include "project/widgets/VarTableWidgetItem.h"

VarTableWidgetItem::VarTableWidgetItem(const QString &text, const QVariant &value)
    : QTableWidgetItem(text)
{
    setData(Qt::UserRole, value);
}

bool VarTableWidgetItem::operator<(const QTableWidgetItem &other) const
{
    const QVariant mine = data(Qt::UserRole);
    const QVariant theirs = other.data(Qt::UserRole);
    if (mine.canConvert<double>() && theirs.canConvert<double>())
        return mine.toDouble() < theirs.toDouble();
    return QTableWidgetItem::operator<(other);
}
