/*
 * Drives the Export Points dialog through the window's own menu action and returns the texts of
 * the message boxes. The answer is set up before the trigger, because the dialog is filled in and
 * accepted while the trigger is still running.
 */
#pragma once

#include "export/DiaExportPoints.h"
#include "shell/MainWindow.h"
#include "testing/MessageBoxNotes.h"
#include "testing/ModalAnswer.h"
#include "widgets/paths/PathWidget.h"

#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QStringList>

#include <gtest/gtest.h>

// Export Points from the File menu: LAS, one file per point file, into the folder. The
// messages the command showed come back.
inline QStringList exportPointsAsLas(MainWindow &window, const QString &folder)
{
    QStringList messages;
    const Tvl::Testing::MessageBoxNotes boxes(messages);
    const Tvl::Testing::ModalAnswer<DiaExportPoints> answer([&folder](DiaExportPoints &dialog) {
        auto *format = dialog.findChild<QComboBox *>("comboFormat");
        // Chosen by its item data, so the order of the entries does not matter.
        format->setCurrentIndex(format->findData(6));
        dialog.findChild<QRadioButton *>("rbExportFiles")->setChecked(true);
        dialog.UpdateControls();
        dialog.findChild<Tvl::Widgets::PathWidget *>("pathWidget")->setPath(folder);
        dialog.accept();
    });
    QAction *exportPoints = window.findChild<QAction *>(QStringLiteral("actionExport_Points"));
    EXPECT_NE(exportPoints, nullptr);
    if (exportPoints != nullptr) {
        // A disabled QAction ignores trigger().
        exportPoints->setEnabled(true);
        exportPoints->trigger();
    }
    return messages;
}
