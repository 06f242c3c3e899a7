#include "math/CRSDef.h"

namespace Tvl {
namespace Math {

namespace {
// Registered when the library loads, so that the type can travel in queued signals.
const int crsDefMetaTypeId = qRegisterMetaType<CRSDef>("Tvl::Math::CRSDef");
} // namespace

CRSDef::CRSDef(int32_t kind, const std::wstring &definition)
    : kind(kind)
    , definition(definition)
{ }

CRSDef::CRSDef(int epsgCode)
    : kind(KindEpsg)
    , definition(std::to_wstring(epsgCode))
{ }

CRSDef CRSDef::wgs84()
{
    return CRSDef(4326);
}

CRSDef CRSDef::fromProj4(const QString &proj4)
{
    return CRSDef(KindProj4, proj4.toStdWString());
}

bool CRSDef::operator==(const CRSDef &other) const
{
    return kind == other.kind && definition == other.definition;
}

bool CRSDef::operator!=(const CRSDef &other) const
{
    return !(*this == other);
}

} // namespace Math
} // namespace Tvl
