#include "shell/StartAction.h"

#include <QFileInfo>

StartAction startActionFor(const QStringList &arguments)
{
    if (arguments.size() > 1) {
        const QFileInfo file(arguments.at(1));
        if (file.exists() && file.suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
            return StartAction::BatchScript;
        if (file.exists()
            && file.suffix().compare(QLatin1String("index"), Qt::CaseInsensitive) == 0)
            return StartAction::OpenProject;
    }
    return StartAction::RecentProjects;
}
