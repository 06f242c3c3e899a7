#pragma once

#include <QStringList>
#include <QVariant>

#include <vector>

// What an alert kind can watch in a configuration: parallel lists of the
// texts shown and the values that become a definition's data id.
struct AlertItemList
{
    QStringList names;
    std::vector<QVariant> values;

    void add(const QString &name, const QVariant &value)
    {
        names.append(name);
        values.push_back(value);
    }
    bool isEmpty() const { return values.empty(); }
};
