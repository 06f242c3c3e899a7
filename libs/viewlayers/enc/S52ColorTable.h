#pragma once

#include <QColor>
#include <QString>

#include <map>

namespace Tvl::Enc {

// One colour scheme of the presentation library: 1 day, 2 dusk, 3 night.
struct S52ColorTable
{
    int scheme = 1;
    std::map<QString, QColor> colours;

    // White for a token the table does not hold.
    QColor colour(const QString &token) const;
};

} // namespace Tvl::Enc
