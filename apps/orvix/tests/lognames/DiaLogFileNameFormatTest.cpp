/*
 * Drives the log file name format dialog through its widgets and its table model, with no user
 * present. Each test opens the dialog on the settings string of a predefined definition, alters
 * rows or the separator, and then reads the collected definition, the preview or the dialog's
 * result. What the dialog would tell the user lands in a shared recording prompt, which the tests
 * compare word for word. Start time and line name are fixed, so the preview does not follow the
 * clock.
 */
#include "logging/DiaLogFileNameFormat.h"

#include "util/widgets/IUserPrompt.h"
#include "widgets/grid/GridCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>

#include <gtest/gtest.h>

using LogFileNameFormat::NameDef;

namespace {

// date -u -d @1700000000: 2023-11-14 22:13:20
constexpr double startTime = 1700000000.0;

class RecordingPrompt : public Tvl::Util::IUserPrompt
{
public:
    void inform(QMessageBox::Icon, const QString &, const QString &text) override { shown << text; }
    QMessageBox::StandardButton ask(QMessageBox::Icon, const QString &, const QString &text,
        QMessageBox::StandardButtons) override
    {
        shown << text;
        // Questions are recorded and answered No, so no modal box waits for a click during the
        // run.
        return QMessageBox::No;
    }
    QStringList shown;
};

QString userDefinedText()
{
    // The first definition flagged as user defined wins; with none flagged the caller gets an
    // empty string.
    for (const NameDef &definition : LogFileNameFormat::predefinedDefinitions(true)) {
        if (definition.userDef)
            return definition.toSettingsString();
    }
    return QString();
}

class DiaLogFileNameFormatTest : public testing::Test
{
protected:
    std::unique_ptr<DiaLogFileNameFormat> open(const QString &text, bool readOnly)
    {
        // Dropped before the dialog is built, so nothing an earlier test stored under this key can
        // reach the next dialog.
        QSettings().remove(QStringLiteral("DiaLogFileNameFormat"));
        DiaLogFileNameFormat::PreviewSource preview;
        preview.now = [] { return startTime; };
        preview.lineName = [] { return QStringLiteral("L01"); };
        return std::make_unique<DiaLogFileNameFormat>(
            text, QStringLiteral("Ship"), 7, readOnly, prompt, preview);
    }
    Tvl::Widgets::GridCtrl *table(DiaLogFileNameFormat &dialog)
    {
        return dialog.findChild<Tvl::Widgets::GridCtrl *>(QStringLiteral("tableFields"));
    }
    // The row becomes a field of that kind as if the user picked it.
    void pickKind(DiaLogFileNameFormat &dialog, int row, int kind)
    {
        // Writing through the model with EditRole is the way a cell editor commits its value.
        // Column 0 holds the kind of the field, column 1 its format.
        QAbstractItemModel *model = table(dialog)->model();
        model->setData(model->index(row, 0), kind, Qt::EditRole);
    }
    void setFormat(DiaLogFileNameFormat &dialog, int row, const QString &format)
    {
        QAbstractItemModel *model = table(dialog)->model();
        model->setData(model->index(row, 1), format, Qt::EditRole);
    }

    std::shared_ptr<RecordingPrompt> prompt = std::make_shared<RecordingPrompt>();
};

} // namespace

TEST_F(DiaLogFileNameFormatTest, ReadOnlyCanOnlyBeClosed)
{
    const QString text = LogFileNameFormat::predefinedDefinitions(false).first().toSettingsString();
    auto dialog = open(text, true);
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    // The dialog is never shown in this test, so isVisible() would be false for each button;
    // isHidden() tells whether the button itself was hidden.
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Ok)->isHidden());
    EXPECT_TRUE(buttons->button(QDialogButtonBox::Cancel)->isHidden());
    EXPECT_FALSE(buttons->button(QDialogButtonBox::Close)->isHidden());
    EXPECT_EQ(dialog->windowTitle(), "View Log File Name Format [Read Only]");
    EXPECT_EQ(
        dialog->findChild<QLabel *>("lbWarning")->text(), "NOTE: ONLY USER DEFINED CAN BE EDITED!");
    EXPECT_FALSE(table(*dialog)->isEnabled());
}

TEST_F(DiaLogFileNameFormatTest, AUserTextWithIllegalCharactersIsRefused)
{
    auto dialog = open(userDefinedText(), false);
    EXPECT_EQ(dialog->windowTitle(), "Edit Log File Name Format");
    const int last = table(*dialog)->rowCount() - 1;
    ASSERT_GE(last, 0);
    pickKind(*dialog, last, 6);
    // Holds two characters that the dialog refuses, so the message has to list both, each in
    // quotes and in the order typed: ':' '/'.
    setFormat(*dialog, last, QStringLiteral("a:b/c"));
    dialog->accept();
    ASSERT_EQ(prompt->shown.size(), 1);
    EXPECT_TRUE(prompt->shown.front().startsWith(
        "The created definition contains characters that would make the file name illegal"));
    EXPECT_TRUE(prompt->shown.front().endsWith("\nIllegal are: ':' '/'"))
        << prompt->shown.front().toStdString();
    // accept() was called but must not have closed the dialog as accepted, so the user can still
    // correct the row.
    EXPECT_NE(dialog->result(), QDialog::Accepted);
}

TEST_F(DiaLogFileNameFormatTest, ARowTurnedUserTextReadsYourTextAndMayNotBeEmptied)
{
    auto dialog = open(userDefinedText(), false);
    // Kind 6 is the free text field. Turning a row into it must also fill in the format "Your
    // Text", which the preview then begins with.
    pickKind(*dialog, 0, 6);
    const NameDef collected = dialog->collectDefinition();
    ASSERT_FALSE(collected.fields.isEmpty());
    EXPECT_EQ(collected.fields.first()->fieldType(), 6);
    EXPECT_EQ(collected.fields.first()->format(), "Your Text");
    EXPECT_TRUE(dialog->previewText().startsWith("Your Text"));

    // Row 0 of the model is emptied, and the message calls it row 1, because rows are counted from
    // one for the user.
    setFormat(*dialog, 0, QString());
    dialog->accept();
    ASSERT_EQ(prompt->shown.size(), 1);
    EXPECT_EQ(prompt->shown.front(),
        "Empty user defined field found at row 1. This is not allowed, please fill it.");
}

TEST_F(DiaLogFileNameFormatTest, ATypedSeparatorIsKeptAsTyped)
{
    auto dialog = open(userDefinedText(), false);
    auto *use = dialog->findChild<QCheckBox *>("cbSeperator");
    auto *separator = dialog->findChild<QComboBox *>("cmbSeperation");
    use->setChecked(true);
    // First a text typed into the combo box, then an entry picked from its list, then the check
    // box cleared: the separator goes from "." to "-" to empty.
    separator->setEditText(QStringLiteral("."));
    EXPECT_EQ(dialog->collectDefinition().separator, ".");
    separator->setCurrentIndex(1);
    EXPECT_EQ(dialog->collectDefinition().separator, "-");
    use->setChecked(false);
    EXPECT_TRUE(dialog->collectDefinition().separator.isEmpty());
}

TEST_F(DiaLogFileNameFormatTest, PictureOfTheEditableDialog)
{
    // The picture is taken only when the environment names a folder for it; ordinary runs skip
    // here.
    const QByteArray folder = qgetenv("TVL_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP();
    auto dialog = open(userDefinedText(), false);
    dialog->show();
    // Lets the pending layout and paint events run before the dialog is grabbed.
    QApplication::processEvents();
    dialog->grab().save(QString::fromLocal8Bit(folder) + QStringLiteral("/lognameformat.png"));
}
