#pragma once

#include <QColor>

#include <cstdint>
#include <vector>

namespace Tvl::Colors {

// Indexed colours for files, systems and classes of the 3-D views. Each colour is kept as a
// QColor and packed with red in the lowest byte, the byte order of the 3-D colour arrays, so
// that the per-point loops need no conversion.
class ColorTable
{
public:
    // The 37 standard table colours.
    ColorTable();
    virtual ~ColorTable();
    ColorTable(const ColorTable &) = default;
    ColorTable &operator=(const ColorTable &) = default;

    void clear();
    // Alpha is forced opaque in the packed form.
    void addColor(const QColor &color);

    // Compares the colour lists only.
    bool operator==(const ColorTable &other) const;
    bool operator!=(const ColorTable &other) const;

    // 0xFF000000 | blue << 16 | green << 8 | red.
    static uint32_t pack(const QColor &color);

    std::vector<QColor> colors;
    std::vector<uint32_t> packedColors;
    int count = 0;
};

} // namespace Tvl::Colors
