#include "project/widgets/DiaRenameProject.h"

#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

TEST(DiaRenameProject, OkNeedsANewName)
{
    DiaRenameProject dialog(QStringLiteral("Harbour"));
    dialog.show();
    auto *edit = dialog.findChild<QLineEdit *>(QStringLiteral("edtProjectName"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text(), QStringLiteral("Harbour"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("Harbour"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Rename Project"));

    for (const QString &text : { QString(), QStringLiteral("Harbour") }) {
        edit->setText(text);
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible()) << text.toStdString();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    edit->setText(QStringLiteral("Harbour 2026"));
    dialog.accept();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.getNewName(), QStringLiteral("Harbour 2026"));
}
