#pragma once

#include <QChar>
#include <QString>

class QObject;
class QWidget;

// Private stand-ins for text and view helpers that belong in libs/util and are not there yet;
// they move there once the shared ones exist.
namespace Tvl::Widgets::detail {

// Fixed notation with `decimals` decimals; for a positive count trailing zeros are removed
// while at least min(minDecimals, decimals) stay, and a bare decimal point goes.
QString numberTextTrimmed(double value, int minDecimals, int decimals);

// Reads a coordinate text of the given format (1..4, see latLonText); 0 for anything else.
double parseNumber(const QString &text, int formatType, QChar decimalPoint);

// Removes every character that is not 0-9.
void keepDigits(QString &text);

// The inactive selection takes the active selection colours.
void keepSelectionColors(QWidget *widget);

// Stretches the columns of an item view over its width whenever the view is resized.
void installColumnResizer(QObject *view);

} // namespace Tvl::Widgets::detail
