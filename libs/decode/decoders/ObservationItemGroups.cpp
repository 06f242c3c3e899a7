#include "decode/decoders/ObservationItemGroups.h"

namespace Tvl::Decode {

namespace {

bool within(qint32 value, qint32 first, qint32 last)
{
    return value >= first && value <= last;
}

} // namespace

ObservationItem itemOfObservationType(qint32 t)
{
    if (within(t, 13, 19) || t == 66)
        return ObservationItem::Position;
    if (within(t, 33, 37) || t == 64)
        return ObservationItem::Usbl;
    if (within(t, 1, 4) || within(t, 27, 30))
        return ObservationItem::Motion;
    if (within(t, 5, 7) || within(t, 21, 24) || t == 26 || within(t, 39, 63))
        return ObservationItem::Auxiliary;
    if (within(t, 8, 11))
        return ObservationItem::SingleBeam;
    return ObservationItem::None;
}

qint32 unitGroupOfItemType(qint32 t)
{
    if (within(t, 1, 3) || t == 13 || t == 14 || t == 27 || t == 28 || t == 30 || within(t, 46, 48)
        || t == 64)
        return 300;
    if (t == 4 || within(t, 6, 9) || t == 15 || within(t, 17, 19) || t == 26 || t == 29
        || within(t, 33, 36) || t == 43 || t == 44)
        return 100;
    if (t == 5 || t == 10)
        return 200;
    if (t == 45 || t == 66)
        return 400;
    return 0;
}

} // namespace Tvl::Decode
