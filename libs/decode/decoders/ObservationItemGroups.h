#pragma once

#include <QtGlobal>

namespace Tvl::Decode {

// Which raw item an observation type of a text record goes into; the user format decoder
// and the manual-input decoder group types the same way.
enum class ObservationItem
{
    None,
    Position,
    Usbl,
    Motion,
    Auxiliary,
    SingleBeam
};

ObservationItem itemOfObservationType(qint32 obsType);

// Unit code of an auxiliary value of that observation type.
qint32 unitGroupOfItemType(qint32 obsType);

} // namespace Tvl::Decode
