#pragma once

#include <QString>

namespace Tvl::Enc {

// An S-57 object class: the code features carry as OBJL and its acronym.
struct ObjectClass
{
    int id = 0;
    QString name;
    QString description;
};

} // namespace Tvl::Enc
