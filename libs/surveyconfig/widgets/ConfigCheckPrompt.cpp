#include "surveyconfig/widgets/ConfigCheckPrompt.h"

#include "surveyconfig/validation/ConfigCheckResult.h"

#include <QApplication>
#include <QMessageBox>

namespace Tvl::SurveyConfigWidgets {

bool confirmConfigCheck(bool showMessages, QWidget *parent, const SurveyConfig::ConfigCheckResult &problem)
{
    if (problem.code == SurveyConfig::CheckOk)
        return true;
    if (!problem.isWarning) {
        if (showMessages)
            QMessageBox::critical(parent, QApplication::applicationDisplayName(), problem.message);
        return false;
    }
    if (!showMessages)
        return true;
    return QMessageBox::warning(parent, QApplication::applicationDisplayName(),
               problem.message + QStringLiteral("\n\nContinue anyway?"),
               QMessageBox::Yes | QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace Tvl::SurveyConfigWidgets
