#pragma once

#include <QTableWidgetItem>

// A table cell that sorts by the value it keeps under Qt::UserRole, not by its text.
class VarTableWidgetItem : public QTableWidgetItem
{
public:
    VarTableWidgetItem(const QString &text, const QVariant &value);

    bool operator<(const QTableWidgetItem &other) const override;
};
