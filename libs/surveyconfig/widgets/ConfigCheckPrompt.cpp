/*
 * Turns a configuration check result into a go or stop answer, asking the user only when messages
 * are allowed.
 */
#include "surveyconfig/widgets/ConfigCheckPrompt.h"

#include "surveyconfig/validation/ConfigCheckResult.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace Tvl::SurveyConfigWidgets {

bool confirmConfigCheck(bool showMessages, QWidget *parent, const SurveyConfig::ConfigCheckResult &problem)
{
    if (problem.code == SurveyConfig::CheckOk)
        return true;
    // Silent mode lets warnings pass and still stops on errors.
    if (!showMessages)
        return problem.isWarning;
    QMessageBox box(parent);
    box.setWindowTitle(QApplication::applicationName());
    if (!problem.isWarning) {
        box.setIcon(QMessageBox::Critical);
        box.setText(QObject::tr("Configuration Error: ") + problem.message);
        box.addButton(QObject::tr("OK"), QMessageBox::AcceptRole);
        box.exec();
        return false;
    }
    box.setIcon(QMessageBox::Question);
    box.setText(QObject::tr("Configuration Warning: ") + problem.message
        + QObject::tr("\nContinue Anyway?"));
    QPushButton *yes = box.addButton(QObject::tr("Yes"), QMessageBox::YesRole);
    box.addButton(QObject::tr("No"), QMessageBox::NoRole);
    box.exec();
    // The buttons are custom, so the answer is read by comparing pointers, not from exec(). Escape
    // counts as the single No button and gives false.
    return box.clickedButton() == yes;
}

} // namespace Tvl::SurveyConfigWidgets
