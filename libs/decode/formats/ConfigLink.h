#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::Decode::Fmt {

// One value a stream field can be filled from: its item id, display name and typed key.
struct ConfigLink
{
    qint32 itemId = 0;
    QString name;
    QString key;
};

} // namespace Tvl::Decode::Fmt
