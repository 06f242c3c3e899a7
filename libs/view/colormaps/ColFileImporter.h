#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

namespace Tvl::View {

class ColorMap;

// Reads the "Values" and "Colors" sections of a PDS colour-map file into a map's stops.
class ColFileImporter
{
public:
    explicit ColFileImporter(ColorMap &target);

    // False, leaving the target reset, when the file cannot be read or yields no stop.
    bool import(const QString &path);

private:
    // Key to value text of the section, keys sorted as text.
    QMap<QString, QString> readSection(const QString &section) const;

    ColorMap &m_target;
    QStringList m_lines;
    QMap<QString, QString> m_values;
    QMap<QString, QString> m_colors;
};

} // namespace Tvl::View
