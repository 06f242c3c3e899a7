#pragma once

#include "math/CRSDef.h"
#include "math/PolyLine3D.h"

#include <QColor>
#include <QString>

#include <memory>

namespace Tvl {
namespace Util {
struct CadObject;
}

namespace GDALWrapper {

// Writes lines, points and labelled drawing objects to a vector file through an OGR driver.
// GML and KML get WGS 84 longitude and latitude; DXF gets a label feature beside each line.
class VectorExporter
{
public:
    // The coordinates written are in crs; kind 0 leaves them unconverted everywhere.
    explicit VectorExporter(const Math::CRSDef &crs);
    ~VectorExporter();

    VectorExporter(const VectorExporter &) = delete;
    VectorExporter &operator=(const VectorExporter &) = delete;

    // Replaces an existing file, at close(); closes the previous output first.
    bool create(const QString &path, const QString &driverName);
    // A one-vertex line is a point, except in a shapefile, where it gets a second vertex
    // 1 mm higher.
    bool addLine(const Math::PolyLine3D &line, const QString &name, const QColor &colour);
    // A point at the object's centre, styled by the object and labelled with its name.
    bool addCadObject(const Util::CadObject &object);
    // The file takes the place of an existing one only once it is written whole; false with
    // errorText() and the existing file kept otherwise. True when nothing was open. The
    // destructor closes too.
    bool close();
    // Ends the output without writing it: an existing file stays as it was.
    void discard();
    bool isOpen() const;
    // Why the last create or close failed.
    QString errorText() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace GDALWrapper
} // namespace Tvl
