/*
 * Makes bold labels whose parent widget owns them.
 */
#include "surveyconfig/widgets/FormLabels.h"

#include <QFont>
#include <QLabel>

namespace Tvl::SurveyConfigWidgets {

QLabel *boldLabel(const QString &text, const char *name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Changing a copy of the label's font keeps its family and size.
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace Tvl::SurveyConfigWidgets
