#pragma once

#include "export/DiaExportPoints.h"
#include "shell/commands/ExportPointsCommand.h"
#include "shell/MainWindow.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>

#include <gtest/gtest.h>

// Export Points from the File menu: LAS, one file per point file, into the folder. The
// messages the command showed come back; the command's hooks are cleared again.
inline QStringList exportPointsAsLas(MainWindow &window, const QString &folder)
{
    QStringList messages;
    ExportPointsCommand::setMessageHook([&messages](const QString &text) { messages << text; });
    ExportPointsCommand::setQuestionHook([](const QString &) { return true; });
    ExportPointsCommand::setDialogHook([&folder](DiaExportPoints &dialog) {
        auto *format = dialog.findChild<QComboBox *>("comboFormat");
        format->setCurrentIndex(format->findData(6));
        dialog.findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
        dialog.UpdateControls();
        dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(folder);
        dialog.accept();
    });
    QAction *exportPoints = window.findChild<QAction *>(QStringLiteral("actionExport_Points"));
    EXPECT_NE(exportPoints, nullptr);
    if (exportPoints != nullptr) {
        exportPoints->setEnabled(true);
        exportPoints->trigger();
    }
    ExportPointsCommand::setDialogHook({});
    ExportPointsCommand::setMessageHook({});
    ExportPointsCommand::setQuestionHook({});
    return messages;
}
