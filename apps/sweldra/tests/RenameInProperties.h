#pragma once

// The open project renamed as the user does it: Project Properties, Rename, the new name, OK.

#include "project/widgets/DiaProjectProperties.h"
#include "project/widgets/DiaRenameProject.h"
#include "shell/MainWindow.h"
#include "testing/ModalAnswer.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QString>

// True when both dialogs came up and were answered.
inline bool renameInProperties(MainWindow &window, const QString &newName)
{
    Tvl::Testing::ModalAnswer<DiaRenameProject> renameAnswer([&](DiaRenameProject &dialog) {
        dialog.findChild<QLineEdit *>(QStringLiteral("edtProjectName"))->setText(newName);
        dialog.accept();
    });
    Tvl::Testing::ModalAnswer<DiaProjectProperties> properties([](DiaProjectProperties &dialog) {
        dialog.findChild<QPushButton *>(QStringLiteral("btnRename"))->click();
        dialog.accept();
    });
    window.actionNamed(QStringLiteral("actionProject_Properties"))->trigger();
    return properties.answered() == 1 && renameAnswer.answered() == 1;
}
