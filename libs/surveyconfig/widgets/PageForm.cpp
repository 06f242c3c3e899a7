#include "surveyconfig/widgets/PageForm.h"

#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QGridLayout>
#include <QLabel>

namespace Tvl::SurveyConfigWidgets {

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
    QWidget *owner = grid->parentWidget();
    grid->addWidget(new QLabel(caption, owner), row, 0);
    grid->addWidget(field, row, 1);
    auto *unitLabel = new QLabel(unit, owner);
    grid->addWidget(unitLabel, row, 2);
    return unitLabel;
}

} // namespace Tvl::SurveyConfigWidgets
