#pragma once

#include "project/AddFilesSetup.h"
#include "project/ProjectManagement.h"

#include <QStringList>

#include <gtest/gtest.h>

// Makes the project "Quay" of 1 m cells from the point files in the folder and closes it; the
// path of its index comes back, empty when it could not be made.
inline QString makeQuayProject(const QString &folder, const QStringList &files)
{
    AddFilesSetup setup;
    setup.parentFolder = folder;
    setup.projectName = QStringLiteral("Quay");
    setup.gridCellSize = 1.0;
    setup.newProject = true;
    setup.files = files;
    ProjectManagement maker;
    if (maker.addFiles(setup, nullptr).status != 0)
        return QString();
    const QString index = maker.getIndexFilePath();
    return maker.closeProject() ? index : QString();
}
