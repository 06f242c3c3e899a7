#pragma once

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <string>

namespace Tvl {
namespace Math {

// A coordinate reference system as stored in configurations and settings: what kind of
// definition it is and the definition text itself.
struct CRSDef
{
    enum Kind : int32_t
    {
        KindNone = 0, // no conversion
        KindLocal = 1, // local projection
        KindEpsg = 2, // the definition is an EPSG code in decimal
        KindProj4 = 3 // the definition is a PROJ.4 text
    };

    CRSDef() = default;
    CRSDef(int32_t kind, const std::wstring &definition);
    explicit CRSDef(int epsgCode);

    static CRSDef wgs84();
    static CRSDef fromProj4(const QString &proj4);

    bool operator==(const CRSDef &other) const;
    bool operator!=(const CRSDef &other) const;

    int32_t kind = KindNone;
    std::wstring definition;
};

} // namespace Math
} // namespace Tvl

Q_DECLARE_METATYPE(Tvl::Math::CRSDef)
