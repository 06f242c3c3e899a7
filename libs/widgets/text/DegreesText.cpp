#include "widgets/text/DegreesText.h"

#include <QStringList>

#include <cmath>

namespace Tvl::SurveyConfig {

double degreesFromDmsText(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    auto number = [&parts](int i) {
        if (i >= parts.size())
            return 0.0;
        bool ok = false;
        const double value = parts.at(i).trimmed().toDouble(&ok);
        return ok ? value : 0.0;
    };
    const double degrees = number(0);
    const double value = std::fabs(degrees) + number(1) / 60.0 + number(2) / 3600.0;
    const bool negative = degrees < 0.0
        || (!parts.isEmpty() && parts.first().trimmed().startsWith(QLatin1Char('-')));
    return negative ? -value : value;
}

} // namespace Tvl::SurveyConfig
