/*
 * Supplies the constructor and destructor of ITestWidget; derived classes implement the test
 * itself.
 */
#include "surveyconfig/widgets/ITestWidget.h"

namespace Tvl::SurveyConfigWidgets {

ITestWidget::ITestWidget(QWidget *parent) : QWidget(parent) {}

ITestWidget::~ITestWidget() = default;

} // namespace Tvl::SurveyConfigWidgets
