#include "view3d/colors/ColorTable.h"

namespace Tvl::Colors {

namespace {

struct TableEntry
{
    int red;
    int green;
    int blue;
};

// Red, Purple, Blue, Lime, NavyBlue, Silver, DarkSalmon, Yellow, DarkGreen, Chocolate,
// DarkOrange, DodgerBlue, DarkViolet, DarkSlateBlue, ForestGreen, DarkOrchid, Gray, DarkMagenta,
// DarkKhaki, Sienna, Coral, Burlywood, BlueViolet, Bisque, Azure, Red, AntiqueWhite, Blue,
// Olive, Green, Indigo, Ivory, LightBlue, LawnGreen, GhostWhite, Firebrick, DarkSalmon.
constexpr TableEntry defaultEntries[] = {
    {255, 0, 0}, {160, 32, 240}, {0, 0, 255}, {0, 255, 0}, {0, 0, 128}, {192, 192, 192},
    {233, 150, 122}, {255, 255, 0}, {0, 100, 0}, {210, 105, 30}, {255, 140, 0},
    {30, 144, 255}, {148, 0, 211}, {72, 61, 139}, {34, 139, 34}, {153, 50, 204},
    {190, 190, 190}, {139, 0, 139}, {189, 183, 107}, {160, 82, 45}, {255, 127, 80},
    {222, 184, 135}, {138, 43, 226}, {255, 228, 196}, {240, 255, 255}, {255, 0, 0},
    {250, 235, 215}, {0, 0, 255}, {128, 128, 0}, {0, 255, 0}, {75, 0, 130},
    {255, 255, 240}, {173, 216, 230}, {124, 252, 0}, {248, 248, 255}, {178, 34, 34},
    {233, 150, 122}};

} // namespace

ColorTable::ColorTable()
{
    for (const TableEntry &entry : defaultEntries)
        addColor(QColor(entry.red, entry.green, entry.blue));
}

ColorTable::~ColorTable() = default;

void ColorTable::clear()
{
    colors.clear();
    packedColors.clear();
    count = 0;
}

void ColorTable::addColor(const QColor &color)
{
    colors.push_back(color);
    packedColors.push_back(pack(color));
    count = int(colors.size());
}

bool ColorTable::operator==(const ColorTable &other) const
{
    return colors == other.colors;
}

bool ColorTable::operator!=(const ColorTable &other) const
{
    return !(*this == other);
}

uint32_t ColorTable::pack(const QColor &color)
{
    const QColor rgb = color.toRgb();
    return 0xFF000000u | (uint32_t(rgb.blue() & 0xFF) << 16) | (uint32_t(rgb.green() & 0xFF) << 8)
        | uint32_t(rgb.red() & 0xFF);
}

} // namespace Tvl::Colors
