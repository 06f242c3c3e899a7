#include "view/colormaps/ColFileImporter.h"

#include "util/TextFiles.h"
#include "view/colormaps/ColorMap.h"

namespace Tvl::View {

ColFileImporter::ColFileImporter(ColorMap &target) : m_target(target) {}

QMap<QString, QString> ColFileImporter::readSection(const QString &section) const
{
    QMap<QString, QString> entries;
    bool started = false;
    for (const QString &line : m_lines) {
        if (!started) {
            started = line.contains(section);
            continue;
        }
        if (line.contains(QLatin1Char('[')))
            break;
        const QStringList parts =
            line.simplified().remove(QLatin1Char(' ')).split(QLatin1Char('='), Qt::KeepEmptyParts);
        if (parts.size() == 2)
            entries.insert(parts[0], parts[1]);
    }
    return entries;
}

bool ColFileImporter::import(const QString &path)
{
    m_target.reset();
    if (!Util::readTextLines(m_lines, path))
        return false;
    m_values = readSection(QStringLiteral("Values"));
    m_colors = readSection(QStringLiteral("Colors"));

    ColorStopList stops;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it) {
        const auto colorIt = m_colors.constFind(it.key());
        if (colorIt == m_colors.cend())
            continue;
        const QStringList rgb = colorIt.value().split(QLatin1Char(','), Qt::SkipEmptyParts);
        QColor color(Qt::black);
        if (rgb.size() == 3)
            color = QColor(rgb[0].toInt(), rgb[1].toInt(), rgb[2].toInt(), 255);
        stops.addStop(it.value().toDouble(), color, true);
    }
    m_target.stops = stops;
    return !stops.empty();
}

} // namespace Tvl::View
