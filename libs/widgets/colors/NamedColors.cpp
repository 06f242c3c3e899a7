#include "widgets/colors/NamedColors.h"

#include <QPainter>
#include <QPixmap>

#include <iterator>

namespace Tvl::Colors {

namespace {

struct Entry
{
    const char *name;
    QRgb rgb;
};

// Names and values go together as listed, also where they look mismatched (103, 120, 125,
// and 106/116 sharing one value).
const Entry standardTable[] = {
    { "Black", 0x000000 },
    { "DarkBlue", 0x000080 },
    { "Green", 0x008000 },
    { "LightBlue", 0x008080 },
    { "DarkRed", 0x800000 },
    { "DarkMagenta", 0x800080 },
    { "Brown", 0x808000 },
    { "LightGray", 0xC0C0C0 },
    { "Gray", 0x808080 },
    { "Blue", 0x0000FF },
    { "LightGreen", 0x00FF00 },
    { "LightCyan", 0x00FFFF },
    { "Red", 0xFF0000 },
    { "Magenta", 0xFF00FF },
    { "Yellow", 0xFFFF00 },
    { "White", 0xFFFFFF },
    { "DarkYellow", 0x808000 },
    { "DarkBrown", 0x804000 },
    { "LightBrown", 0xC06000 },
    { "Orange", 0xFD8331 },
    { "DarkOrange", 0xFFC06F },
    { "MidRed", 0xC00000 },
    { "MidGreen", 0x00C000 },
    { "MidBlue", 0x0000C0 },
    { "MidMagenta", 0x8000FF },
    { "DarkCyan", 0x0080FF },
    { "Purple", 0x8000C0 },
    { "Turquoise", 0x00FF80 },
    { "SteelBlue", 0x4682B4 },
    { "MidYellow", 0xFFFFD0 },
    { "PopupBlue", 0x80FFFF },
    { "PopupGreen", 0xE6FFE6 },
    { "DarkGray", 0x606060 },
    { "SoftBlue", 0xE0FFFF },
    { "SoftRed", 0xFFDCDC },
    { "LightYellow", 0xFFFFE0 },
    { "DodgerBlue", 0x1E90FF },
};

// The X11 colour-name chart, with its X11 and web variants side by side.
const Entry namedTable[] = {
    { "AliceBlue", 0xF0F8FF },
    { "AntiqueWhite", 0xFAEBD7 },
    { "Aqua", 0x00FFFF },
    { "Aquamarine", 0x7FFFD4 },
    { "Azure", 0xF0FFFF },
    { "Beige", 0xF5F5DC },
    { "Bisque", 0xFFE4C4 },
    { "Black", 0x000000 },
    { "BlanchedAlmond", 0xFFEBCD },
    { "Blue", 0x0000FF },
    { "BlueViolet", 0x8A2BE2 },
    { "Brown", 0xA52A2A },
    { "Burlywood", 0xDEB887 },
    { "CadetBlue", 0x5F9EA0 },
    { "Chartreuse", 0x7FFF00 },
    { "Chocolate", 0xD2691E },
    { "Coral", 0xFF7F50 },
    { "Cornflower", 0x6495ED },
    { "Cornsilk", 0xFFF8DC },
    { "Crimson", 0xDC143C },
    { "Cyan", 0x00FFFF },
    { "DarkBlue", 0x00008B },
    { "DarkCyan", 0x008B8B },
    { "DarkGoldenrod", 0xB8860B },
    { "DarkGray", 0xA9A9A9 },
    { "DarkGreen", 0x006400 },
    { "DarkKhaki", 0xBDB76B },
    { "DarkMagenta", 0x8B008B },
    { "DarkOliveGreen", 0x556B2F },
    { "DarkOrange", 0xFF8C00 },
    { "DarkOrchid", 0x9932CC },
    { "DarkRed", 0x8B0000 },
    { "DarkSalmon", 0xE9967A },
    { "DarkSeaGreen", 0x8FBC8F },
    { "DarkSlateBlue", 0x483D8B },
    { "DarkSlateGray", 0x2F4F4F },
    { "DarkTurquoise", 0x00CED1 },
    { "DarkViolet", 0x9400D3 },
    { "DeepPink", 0xFF1493 },
    { "DeepSkyBlue", 0x00BFFF },
    { "DimGray", 0x696969 },
    { "DodgerBlue", 0x1E90FF },
    { "Firebrick", 0xB22222 },
    { "FloralWhite", 0xFFFAF0 },
    { "ForestGreen", 0x228B22 },
    { "Fuchsia", 0xFF00FF },
    { "Gainsboro", 0xDCDCDC },
    { "GhostWhite", 0xF8F8FF },
    { "Gold", 0xFFD700 },
    { "Goldenrod", 0xDAA520 },
    { "Gray", 0xBEBEBE },
    { "WebGray", 0x808080 },
    { "Green", 0x00FF00 },
    { "WebGreen", 0x008000 },
    { "GreenYellow", 0xADFF2F },
    { "Honeydew", 0xF0FFF0 },
    { "HotPink", 0xFF69B4 },
    { "IndianRed", 0xCD5C5C },
    { "Indigo", 0x4B0082 },
    { "Ivory", 0xFFFFF0 },
    { "Khaki", 0xF0E68C },
    { "Lavender", 0xE6E6FA },
    { "LavenderBlush", 0xFFF0F5 },
    { "LawnGreen", 0x7CFC00 },
    { "LemonChiffon", 0xFFFACD },
    { "LightBlue", 0xADD8E6 },
    { "LightCoral", 0xF08080 },
    { "LightCyan", 0xE0FFFF },
    { "LightGoldenrod", 0xFAFAD2 },
    { "LightGray", 0xD3D3D3 },
    { "LightGreen", 0x90EE90 },
    { "LightPink", 0xFFB6C1 },
    { "LightSalmon", 0xFFA07A },
    { "LightSeaGreen", 0x20B2AA },
    { "LightSkyBlue", 0x87CEFA },
    { "LightSlateGray", 0x778899 },
    { "LightSteelBlue", 0xB0C4DE },
    { "LightYellow", 0xFFFFE0 },
    { "Lime", 0x00FF00 },
    { "LimeGreen", 0x32CD32 },
    { "Linen", 0xFAF0E6 },
    { "Magenta", 0xFF00FF },
    { "Maroon", 0xB03060 },
    { "WebMaroon", 0x7F0000 },
    { "MediumAquamarine", 0x66CDAA },
    { "MediumBlue", 0x0000CD },
    { "MediumOrchid", 0xBA55D3 },
    { "MediumPurple", 0x9370DB },
    { "MediumSeaGreen", 0x3CB371 },
    { "MediumSlateBlue", 0x7B68EE },
    { "MediumSpringGreen", 0x00FA9A },
    { "MediumTurquoise", 0x48D1CC },
    { "MediumVioletRed", 0xC71585 },
    { "MidnightBlue", 0x191970 },
    { "MintCream", 0xF5FFFA },
    { "MistyRose", 0xFFE4E1 },
    { "Moccasin", 0xFFE4B5 },
    { "NavajoWhite", 0xFFDEAD },
    { "NavyBlue", 0x000080 },
    { "OldLace", 0xFDF5E6 },
    { "Olive", 0x808000 },
    { "OliveDrab", 0x6B8E23 },
    { "Orange", 0xFFA500 },
    { "OrangeRed", 0xFF4500 },
    { "Orchid", 0xDA70D6 },
    { "PaleGoldenrod", 0xEEE8AA },
    { "PaleGreen", 0x98FB98 },
    { "PaleTurquoise", 0xAFEEEE },
    { "PaleVioletRed", 0xDB7093 },
    { "PapayaWhip", 0xFFEFD5 },
    { "PeachPuff", 0xFFDAB9 },
    { "Peru", 0xCD853F },
    { "Pink", 0xFFC0CB },
    { "Plum", 0xDDA0DD },
    { "PowderBlue", 0xB0E0E6 },
    { "Purple", 0xA020F0 },
    { "WebPurple", 0x7F007F },
    { "RebeccaPurple", 0x663399 },
    { "Red", 0xFF0000 },
    { "RosyBrown", 0xBC8F8F },
    { "RoyalBlue", 0x4169E1 },
    { "SaddleBrown", 0x8B4513 },
    { "Salmon", 0xFA8072 },
    { "SandyBrown", 0xF4A460 },
    { "SeaGreen", 0x2E8B57 },
    { "Seashell", 0xFFF5EE },
    { "Sienna", 0xA0522D },
    { "Silver", 0xC0C0C0 },
    { "SkyBlue", 0x87CEEB },
    { "SlateBlue", 0x6A5ACD },
    { "SlateGray", 0x708090 },
    { "Snow", 0xFFFAFA },
    { "SpringGreen", 0x00FF7F },
    { "SteelBlue", 0x4682B4 },
    { "Tan", 0xD2B48C },
    { "Teal", 0x008080 },
    { "Thistle", 0xD8BFD8 },
    { "Tomato", 0xFF6347 },
    { "Turquoise", 0x40E0D0 },
    { "Violet", 0xEE82EE },
    { "Wheat", 0xF5DEB3 },
    { "White", 0xFFFFFF },
    { "WhiteSmoke", 0xF5F5F5 },
    { "Yellow", 0xFFFF00 },
    { "YellowGreen", 0x9ACD32 },
};

constexpr int standardCount = static_cast<int>(std::size(standardTable));
constexpr int namedCount = static_cast<int>(std::size(namedTable));
static_assert(standardCount == lastStandardColorId - firstStandardColorId + 1);
static_assert(namedCount == lastNamedColorId - firstNamedColorId + 1);

QColor opaque(QRgb rgb)
{
    return QColor(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

template <typename Ids>
void fill(const Entry *table, int count, int firstId, QStringList &names, Ids *ids,
    std::vector<QColor> *colors)
{
    names.clear();
    names.reserve(count);
    if (ids) {
        ids->clear();
        ids->reserve(count);
    }
    if (colors) {
        colors->clear();
        colors->reserve(count);
    }
    for (int i = 0; i < count; ++i) {
        names.append(QString::fromLatin1(table[i].name));
        if (ids)
            ids->push_back(firstId + i);
        if (colors)
            colors->push_back(opaque(table[i].rgb));
    }
}

void fillColors(const Entry *table, int count, std::vector<QColor> &colors)
{
    colors.clear();
    colors.reserve(count);
    for (int i = 0; i < count; ++i)
        colors.push_back(opaque(table[i].rgb));
}

QPixmap transparentSquare(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void preparePainter(QPainter &painter, const QColor &outline)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QBrush(outline), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

} // namespace

QColor standardColor(int id)
{
    if (id < firstStandardColorId || id > lastStandardColorId)
        return QColor();
    return opaque(standardTable[id - firstStandardColorId].rgb);
}

QString standardColorName(int id)
{
    if (id < firstStandardColorId || id > lastStandardColorId)
        return QStringLiteral("???");
    return QString::fromLatin1(standardTable[id - firstStandardColorId].name);
}

int standardColorId(const QColor &color)
{
    for (int id = firstStandardColorId; id <= lastStandardColorId; ++id) {
        if (standardColor(id) == color)
            return id;
    }
    return firstStandardColorId;
}

QColor cycleStandardColor(int n)
{
    return standardColor(firstStandardColorId + n % standardCount);
}

QColor cycleBasicColor(int n)
{
    return standardColor(firstStandardColorId + n % 16);
}

void standardColorTable(QStringList &names, std::vector<int> &ids, std::vector<QColor> &colors)
{
    fill(standardTable, standardCount, firstStandardColorId, names, &ids, &colors);
}

void standardColorList(QStringList &names, std::vector<QColor> &colors)
{
    fill<std::vector<int>>(
        standardTable, standardCount, firstStandardColorId, names, nullptr, &colors);
}

void standardColors(std::vector<QColor> &colors)
{
    fillColors(standardTable, standardCount, colors);
}

QStringList standardColorNames()
{
    QStringList names;
    fill<std::vector<int>>(
        standardTable, standardCount, firstStandardColorId, names, nullptr, nullptr);
    return names;
}

QColor namedColor(int id)
{
    if (id < firstNamedColorId || id > lastNamedColorId)
        return QColor(Qt::white);
    return opaque(namedTable[id - firstNamedColorId].rgb);
}

QString namedColorName(int id)
{
    if (id < firstNamedColorId || id > lastNamedColorId)
        return QStringLiteral("???");
    return QString::fromLatin1(namedTable[id - firstNamedColorId].name);
}

void namedColorTable(QStringList &names, std::vector<int> &ids, std::vector<QColor> &colors)
{
    fill(namedTable, namedCount, firstNamedColorId, names, &ids, &colors);
}

void namedColorList(QStringList &names, std::vector<QColor> &colors)
{
    fill<std::vector<int>>(namedTable, namedCount, firstNamedColorId, names, nullptr, &colors);
}

void namedColors(std::vector<QColor> &colors)
{
    fillColors(namedTable, namedCount, colors);
}

bool isMidGrey(const QColor &color)
{
    const QColor rgb = color.toRgb();
    auto mid = [](int c) { return c >= 125 && c <= 129; };
    return mid(rgb.red()) && mid(rgb.green()) && mid(rgb.blue());
}

QIcon colorSwatchIcon(const QColor &outline, const QColor &fill, int size)
{
    QPixmap pixmap = transparentSquare(size);
    {
        QPainter painter(&pixmap);
        preparePainter(painter, outline);
        painter.setBrush(QBrush(fill, Qt::SolidPattern));
        const int radius = size / 2 - 1;
        painter.drawEllipse(QPoint(size / 2, size / 2), radius, radius);
    }
    return QIcon(pixmap);
}

QIcon splitColorIcon(const QColor &outline, const QColor &left, const QColor &right, int size)
{
    QPixmap pixmap = transparentSquare(size);
    {
        QPainter painter(&pixmap);
        preparePainter(painter, outline);
        const QRect rect(1, 1, size - 2, size - 2);
        painter.setBrush(QBrush(left, Qt::SolidPattern));
        painter.drawChord(rect, 90 * 16, 180 * 16);
        painter.setBrush(QBrush(right, Qt::SolidPattern));
        painter.drawChord(rect, 90 * 16, -180 * 16);
    }
    return QIcon(pixmap);
}

} // namespace Tvl::Colors
