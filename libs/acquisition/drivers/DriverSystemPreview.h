#pragma once

#include <QString>
#include <QtGlobal>

namespace Tvl::OrvixShared {

// A system that adding a device of a driver would create, for the user to choose.
struct DriverSystemPreview
{
    QString name;
    qint32 systemKind = 0;
    qint32 slotId = 0;
};

} // namespace Tvl::OrvixShared
