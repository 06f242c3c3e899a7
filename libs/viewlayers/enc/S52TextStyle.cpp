/*
 * Turns the parameter text of a text instruction into a font with a pixel size fitted to the
 * output resolution.
 */
#include "viewlayers/enc/S52TextStyle.h"

#include <QStringList>

namespace Tvl::Enc {

int S52TextStyle::bodySize(const QString &chars)
{
    QString text = chars;
    text.remove('\'');
    const int n = text.mid(3).toInt();
    return n == 0 ? 10 : n;
}

S52TextStyle S52TextStyle::fromParameters(const QString &parameters, double pixelsPerMetre)
{
    S52TextStyle style;
    const QStringList parts = parameters.split(',');
    if (parts.size() != 9)
        return style;
    const int n = bodySize(parts[4]);
    style.valid = true;
    style.font.setStyleHint(QFont::SansSerif);
    // Rounded, and at least 1. Body size 10 at 5000 pixels per metre: 13.125 plus 0.5, cut to 13.
    style.font.setPixelSize(std::max(1, static_cast<int>(n * 0.00035 * pixelsPerMetre * 0.75 + 0.5)));
    return style;
}

} // namespace Tvl::Enc
