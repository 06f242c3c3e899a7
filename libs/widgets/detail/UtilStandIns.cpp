#include "widgets/detail/UtilStandIns.h"

#include <QEvent>
#include <QHeaderView>
#include <QLocale>
#include <QStringList>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace Tvl::Widgets::detail {

namespace {

// Keeps the columns of a view spread over the view's width.
class ColumnResizer : public QObject
{
public:
    explicit ColumnResizer(QObject *view)
        : QObject(view)
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize) {
            if (auto *table = qobject_cast<QTableView *>(watched))
                table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
            else if (auto *tree = qobject_cast<QTreeView *>(watched))
                tree->header()->setSectionResizeMode(QHeaderView::Stretch);
        }
        return QObject::eventFilter(watched, event);
    }
};

QString keepOnly(const QString &text, const QString &extra)
{
    QString kept;
    for (const QChar c : text) {
        if (c.isDigit() || extra.contains(c))
            kept.append(c);
    }
    return kept;
}

} // namespace

QString numberTextTrimmed(double value, int minDecimals, int decimals)
{
    QString text = QString::number(value, 'f', std::max(decimals, 0));
    if (decimals <= 0)
        return text;
    const int keep = std::min(minDecimals, decimals);
    const int point = text.indexOf(QLatin1Char('.'));
    int end = text.size();
    while (end > point + 1 + std::max(keep, 0) && text.at(end - 1) == QLatin1Char('0'))
        --end;
    if (end == point + 1)
        end = point;
    return text.left(end);
}

double parseNumber(const QString &text, int formatType, QChar decimalPoint)
{
    const QLocale locale;
    if (formatType == 1 || formatType == 4) {
        const QString kept
            = keepOnly(text.simplified(), QString(decimalPoint) + QStringLiteral("+-"));
        return locale.toDouble(kept);
    }
    if (formatType != 2 && formatType != 3)
        return 0.0;
    const QString upper = text.toUpper();
    const bool negative = upper.contains(QLatin1Char('S')) || upper.contains(QLatin1Char('W'));
    QString spaced;
    for (const QChar c : text)
        spaced.append(c.isDigit() || c == decimalPoint ? c : QLatin1Char(' '));
    const QStringList parts = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    auto part = [&parts](int i) { return i < parts.size() ? parts.at(i) : QString(); };
    double value = part(0).toInt();
    if (formatType == 2) {
        value += locale.toDouble(part(1)) / 60.0;
    } else {
        value += part(1).toInt() / 60.0;
        value += locale.toDouble(part(2)) / 3600.0;
    }
    return negative ? -value : value;
}

void keepDigits(QString &text)
{
    QString kept;
    for (const QChar c : text) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            kept.append(c);
    }
    text = kept;
}

void keepSelectionColors(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight,
        QBrush(palette.color(QPalette::Active, QPalette::Highlight)));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
        QBrush(palette.color(QPalette::Active, QPalette::HighlightedText)));
    widget->setPalette(palette);
}

void installColumnResizer(QObject *view)
{
    if (view)
        new ColumnResizer(view); // owned by the view
}

} // namespace Tvl::Widgets::detail
