#include "shell/commands/SelectedAreasSave.h"

#include "project/ProjectManagement.h"
#include "shell/commands/ICommandContext.h"

bool saveSelectedAreas(ICommandContext &context)
{
    ProjectManagement &project = context.project();
    const QString path = project.getSelectedAreasFilePath();
    if (path.isEmpty()) {
        context.inform(QMessageBox::Warning, QStringLiteral("Selected Areas"),
            QStringLiteral("No project is open, so there is no project folder: the selected "
                           "areas are not saved."));
        return false;
    }
    QString reason;
    if (project.saveSelectedAreas(&reason))
        return true;
    context.inform(QMessageBox::Critical, QStringLiteral("Selected Areas"),
        QStringLiteral("The selected areas could not be saved to ") + path + QStringLiteral(": ")
            + reason);
    return false;
}
