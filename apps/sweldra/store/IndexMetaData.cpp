#include "store/IndexMetaData.h"

#include "store/BoostArchive.h"

namespace Tvl::Sp {

void IndexMetaData::reset()
{
    *this = IndexMetaData();
}

void IndexMetaData::write(BoostArchive::Writer &out) const
{
    out.wideString(crs.definition);
    out.out().i32(crs.kind);
    out.wideString(gridReferenceSource);
    out.wideString(owner);
    out.out().u32(reserved1);
    out.out().u32(reserved2);
}

bool IndexMetaData::read(BoostArchive::Reader &in, uint32_t fileVersion)
{
    reset();
    version = fileVersion;
    if (fileVersion == 1) {
        std::wstring unused;
        return in.wideString(unused) && in.wideString(gridReferenceSource) && in.wideString(owner);
    }
    std::wstring definition;
    if (!in.wideString(definition))
        return false;
    const int32_t kind = in.in().i32();
    if (!in.wideString(gridReferenceSource) || !in.wideString(owner))
        return false;
    reserved1 = in.in().u32();
    reserved2 = in.in().u32();
    // Older files kept an EPSG code in the kind field.
    if (kind > 20)
        crs = Math::CRSDef(Math::CRSDef::KindEpsg, std::to_wstring(kind));
    else if (kind > 0)
        crs = Math::CRSDef(kind, definition);
    else
        crs = Math::CRSDef();
    return in.ok();
}

} // namespace Tvl::Sp
