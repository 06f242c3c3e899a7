#pragma once

#include <QString>

namespace CustomItems {

// One value an operation can produce; its id is the item id in the result.
struct OutputItem
{
    int id = 0;
    bool enabled = true;
    QString name;
    QString description;
    int unitCode = 0;
    int valueType = 200; // 200 number, 201 text
};

} // namespace CustomItems
