#include "widgets/combos/QTimeOffsetComboBox.h"

#include "util/TimeConversion.h"
#include "util/TimeText.h"

#include <cmath>

namespace Tvl::Widgets {

QTimeOffsetComboBox::QTimeOffsetComboBox(bool showUtc, double offsetSeconds, QWidget *parent)
    : QComboBox(parent)
    , m_showUtc(showUtc)
{
    setEditable(true);
    setToolTip(tr("Fill in the Time Offset in Hours/Minutes"));
    fillOffsets();
    setOffsetSeconds(offsetSeconds);
}

void QTimeOffsetComboBox::fillOffsets()
{
    const QSignalBlocker blocker(this);
    clear();
    for (const auto &[name, seconds] : Util::timeZoneOffsetList(true))
        addItem(name, static_cast<double>(seconds));
    setCurrentIndex(findData(0.0, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void QTimeOffsetComboBox::setOffsetSeconds(double seconds)
{
    const int found = findData(seconds, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        setCurrentIndex(found);
        return;
    }
    QString text = seconds >= 0.0 ? QStringLiteral("+") : QStringLiteral("-");
    text
        += Util::qDateTimeFromSeconds(std::fabs(seconds)).toUTC().toString(QStringLiteral("HH:mm"));
    if (m_showUtc)
        text.prepend(QStringLiteral("UTC"));
    setCurrentText(text);
}

double QTimeOffsetComboBox::offsetSecondsFromText(const QString &text)
{
    QString plain = text;
    plain.remove(QStringLiteral("UTC"), Qt::CaseInsensitive);
    plain = plain.simplified();
    const QStringList parts = plain.split(QLatin1Char(':'));
    if (parts.size() == 1)
        return parts.first().toDouble() * 3600.0;
    if (parts.size() != 2)
        return 0.0;
    const double hours = parts.at(0).toDouble();
    const double minutes = parts.at(1).toDouble();
    // "-00:30" is half an hour back although its hours read 0.
    if (parts.at(0).startsWith(QLatin1Char('-')))
        return hours * 3600.0 - minutes * 60.0;
    return hours * 3600.0 + minutes * 60.0;
}

double QTimeOffsetComboBox::offsetSeconds() const
{
    return offsetSecondsFromText(currentText());
}

void QTimeOffsetComboBox::setShowUtc(bool showUtc)
{
    if (showUtc == m_showUtc)
        return;
    m_showUtc = showUtc;
    const double seconds = offsetSeconds();
    fillOffsets();
    setOffsetSeconds(seconds);
}

} // namespace Tvl::Widgets
