#include "geodesy/EllipsoidCollection.h"

#include "geodesy/GdalData.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Tvl {
namespace GDALWrapper {

namespace {

struct BuiltInEllipsoid
{
    const char *name;
    const char *proj4Id;
    double semiMajor;
    double inverseFlattening;
};

const BuiltInEllipsoid builtInEllipsoids[] = {
    { "MERIT 1983", "MERIT", 6378137, 298.257 },
    { "Soviet Geodetic System 85", "SGS85", 6378136, 298.257 },
    { "GRS 1980(IUGG, 1980)", "GRS80", 6378137, 298.257222101 },
    { "IAU 1976", "IAU76", 6378140, 298.257 },
    { "Airy 1830", "airy", 6377563.396, 299.3249753150345 },
    { "Appl. Physics. 1965", "APL4.9", 6378137, 298.25 },
    { "Naval Weapons Lab., 1965", "NWL9D", 6378145, 298.25 },
    { "Modified Airy", "mod_airy", 6377340.189, 299.3249373654824 },
    { "Andrae 1876 (Den., Iclnd.)", "andrae", 6377104.43, 300 },
    { "Australian Natl & S. Amer. 1969", "aust_SA", 6378160, 298.25 },
    { "GRS 67(IUGG 1967)", "GRS67", 6378160, 298.247167427 },
    { "Bessel 1841", "bessel", 6377397.155, 299.1528128 },
    { "Bessel 1841 (Namibia)", "bess_nam", 6377483.865, 299.1528128 },
    { "Clarke 1866", "clrk66", 6378206.4, 294.9786982138982 },
    { "Clarke 1880 mod.", "clrk80", 6378249.145, 293.4663 },
    { "Clarke 1880 (IGN)", "clrk80ign", 6378249.2, 293.4660212936269 },
    { "Comm. des Poids et Mesures 1799", "CPM", 6375738.7, 334.29 },
    { "Delambre 1810 (Belgium)", "delmbr", 6376428, 311.5 },
    { "Engelis 1985", "engelis", 6378136.05, 298.2566 },
    { "Everest 1830", "evrst30", 6377276.345, 300.8017 },
    { "Everest 1948", "evrst48", 6377304.063, 300.8017 },
    { "Everest 1956", "evrst56", 6377301.243, 300.8017 },
    { "Everest 1969", "evrst69", 6377295.664, 300.8017 },
    { "Everest (Sabah & Sarawak)", "evrstSS", 6377298.556, 300.8017 },
    { "Fischer (Mercury Datum) 1960", "fschr60", 6378166, 298.3 },
    { "Modified Fischer 1960", "fschr60m", 6378155, 298.3 },
    { "Fischer 1968", "fschr68", 6378150, 298.3 },
    { "Helmert 1906", "helmert", 6378200, 298.3 },
    { "Hough", "hough", 6378270, 297 },
    { "International 1909 (Hayford)", "intl", 6378388, 297 },
    { "Krassovsky, 1942", "krass", 6378245, 298.3 },
    { "Kaula 1961", "kaula", 6378163, 298.24 },
    { "Lerch 1979", "lerch", 6378139, 298.257 },
    { "Maupertius 1738", "mprts", 6397300, 191 },
    { "New International 1967", "new_intl", 6378157.5, 298.2496153900135 },
    { "Plessis 1817 (France)", "plessis", 6376523, 308.64099709583735 },
    { "Southeast Asia", "SEasia", 6378155, 298.3000002408657 },
    { "Walbeck", "walbeck", 6376896, 302.78000018165636 },
    { "WGS 60", "WGS60", 6378165, 298.3 },
    { "WGS 66", "WGS66", 6378145, 298.25 },
    { "WGS 72", "WGS72", 6378135, 298.26 },
    { "WGS 84", "WGS84", 6378137, 298.257223563 },
    { "Normal Sphere(r = 6370997)", "sphere", 6370997, 0 },
};

constexpr double matchTolerance = 1e-10;

} // namespace

EllipsoidCollection::~EllipsoidCollection() = default;

bool EllipsoidCollection::loadBuiltIn()
{
    clear();
    for (const BuiltInEllipsoid &row : builtInEllipsoids) {
        sEllipsoid e;
        e.semiMajor = row.semiMajor;
        e.inverseFlattening = row.inverseFlattening;
        e.proj4Id = QString::fromLatin1(row.proj4Id);
        e.name = QString::fromLatin1(row.name);
        e.origin = sEllipsoid::BuiltIn;
        push_back(e);
    }
    sortByName();
    return true;
}

bool EllipsoidCollection::loadFromGdalCsv()
{
    clear();
    initGdalData();
    const bool read
        = readGdalDataTable(QStringLiteral("ellipsoid.csv"), 10, [this](const QStringList &pieces) {
              sEllipsoid e;
              e.code = pieces.at(0).toInt();
              e.proj4Id = pieces.at(1);
              e.semiMajor = pieces.at(2).toDouble();
              e.inverseFlattening = pieces.at(4).toDouble();
              e.name
                  = QStringList { pieces.at(7), pieces.at(8), pieces.at(9) }.join(QLatin1Char(','));
              e.origin = sEllipsoid::FromEpsgFile;
              if (e.semiMajor != 0.0 && e.inverseFlattening != 0.0)
                  push_back(e);
          });
    if (!read)
        return false;
    sortByName();
    return !empty();
}

int EllipsoidCollection::indexOf(double semiMajor, double inverseFlattening, int code) const
{
    if (code != 0) {
        for (size_t i = 0; i < size(); ++i) {
            if (at(i).code == code)
                return static_cast<int>(i);
        }
    }
    int best = -1;
    double bestDistance = std::numeric_limits<double>::max();
    for (size_t i = 0; i < size(); ++i) {
        const double da = std::abs(at(i).semiMajor - semiMajor);
        const double drf = std::abs(at(i).inverseFlattening - inverseFlattening);
        if (da < matchTolerance && drf < matchTolerance && da + drf < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = da + drf;
        }
    }
    return best;
}

int EllipsoidCollection::indexOf(const sEllipsoid &ellipsoid) const
{
    return indexOf(ellipsoid.semiMajor, ellipsoid.inverseFlattening, 0);
}

const sEllipsoid *EllipsoidCollection::find(double semiMajor, double inverseFlattening) const
{
    const int i = indexOf(semiMajor, inverseFlattening, 0);
    return i < 0 ? nullptr : &at(static_cast<size_t>(i));
}

const sEllipsoid *EllipsoidCollection::find(const sEllipsoid &ellipsoid) const
{
    return find(ellipsoid.semiMajor, ellipsoid.inverseFlattening);
}

int EllipsoidCollection::indexOfName(const QString &proj4Id) const
{
    for (size_t i = 0; i < size(); ++i) {
        if (at(i).proj4Id.compare(proj4Id, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void EllipsoidCollection::sortByName()
{
    std::sort(begin(), end(), [](const sEllipsoid &a, const sEllipsoid &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

} // namespace GDALWrapper
} // namespace Tvl
