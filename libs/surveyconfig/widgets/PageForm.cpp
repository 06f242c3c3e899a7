/*
 * Builds the repeated pieces of the forms: a titled group with a grid, number boxes, and rows that
 * place such a box with its caption and unit in the grid.
 */
#include "surveyconfig/widgets/PageForm.h"

#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace Tvl::SurveyConfigWidgets {

QGridLayout *addGroupGrid(QWidget *page, QVBoxLayout *column, const char *name, const QString &title)
{
    auto *box = new QGroupBox(title, page);
    box->setObjectName(QLatin1String(name));
    column->addWidget(box);
    auto *grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    return grid;
}

Widgets::QDoubleSpinBoxEx *numberBox(QWidget *parent, const char *name, double minimum, double maximum,
    int decimals)
{
    auto *box = new Widgets::QDoubleSpinBoxEx(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(minimum, maximum);
    box->setDecimals(decimals);
    return box;
}

QLabel *addUnitRow(QGridLayout *grid, int row, const QString &caption, QWidget *field, const QString &unit)
{
    // Null unless the grid is installed on a widget; for a grid from addGroupGrid it is the group
    // box, which then owns and deletes both labels.
    QWidget *owner = grid->parentWidget();
    grid->addWidget(new QLabel(caption, owner), row, 0);
    grid->addWidget(field, row, 1);
    auto *unitLabel = new QLabel(unit, owner);
    grid->addWidget(unitLabel, row, 2);
    return unitLabel;
}

} // namespace Tvl::SurveyConfigWidgets
