#pragma once

#include <QString>

class QGridLayout;
class QVBoxLayout;
class QLabel;
class QWidget;

namespace Tvl::Widgets {
class QDoubleSpinBoxEx;
}

namespace Tvl::SurveyConfigWidgets {

// Small builders of the system pages' forms.

// A titled group box added to the page's column, with a grid whose field column stretches.
QGridLayout *addGroupGrid(QWidget *page, QVBoxLayout *column, const char *name, const QString &title);
// A number box that gives back what it was set to until edited.
Widgets::QDoubleSpinBoxEx *numberBox(QWidget *parent, const char *name, double minimum, double maximum,
    int decimals);
// Caption, field and unit across columns 0 to 2 of the row; returns the unit's label.
QLabel *addUnitRow(QGridLayout *grid, int row, const QString &caption, QWidget *field, const QString &unit);

} // namespace Tvl::SurveyConfigWidgets
