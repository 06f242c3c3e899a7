#pragma once

#include <array>

class QSettings;

namespace Tvl::Gantrel {

// The block's placement: shift in metres, angles in degrees.
struct BlockTransform
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double heading = 0.0;
    double pitch = 0.0;
    double roll = 0.0;

    // Row-major 4 x 4: heading about (0, 0, -1), then pitch about x, then
    // roll about y, and the shift in the last column. A positive heading
    // turns the block clockwise seen from above.
    using Matrix = std::array<double, 16>;
    Matrix toMatrix() const;
    // The placement of a rigid matrix built as toMatrix builds it, angles
    // and shift rounded to two decimals, the heading in [0, 360).
    static BlockTransform fromMatrix(const Matrix &matrix);

    void load(const QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const BlockTransform &other) const;
};

} // namespace Tvl::Gantrel
