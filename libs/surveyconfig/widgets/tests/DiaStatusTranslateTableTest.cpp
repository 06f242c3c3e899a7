/*
 * Checks the dialog that edits a DredgeStatusTranslation, which maps an input value to a status
 * and its label. A status row is made of a check box (cb), a spin box for the input value (sp) and
 * a line edit for the label (edt), and the tests reach them by these names. The fixture opens the
 * dialog on the default table, and tests that need another table or a clean start replace the
 * dialog pointer. child() searches the current dialog at each call, so a widget fetched before
 * such a replacement must not be used after it.
 */
#include "MessageBoxCatcher.h"
#include "NamedChild.h"

#include "surveyconfig/widgets/DiaStatusTranslateTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::DredgeStatusTranslation;
using Tvl::SurveyConfigWidgets::DiaStatusTranslateTable;

namespace {

class StatusTranslateDialog : public ::testing::Test
{
protected:
    // gtest constructs the fixture anew for each test, so edits in one test do not reach the next.
    StatusTranslateDialog()
    {
        DredgeStatusTranslation defaults;
        defaults.resetToDefaults();
        dialog = std::make_unique<DiaStatusTranslateTable>(defaults, nullptr);
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(dialog.get(), name);
    }
    // Checks exactly the named rows.
    void useOnly(std::initializer_list<const char *> rows)
    {
        // Clears every check box in the dialog first, so rows left checked by the defaults cannot
        // remain in use.
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            box->setChecked(false);
        for (const char *row : rows)
            child<QCheckBox>(row)->setChecked(true);
    }
    // The message OK gives, empty when the dialog closed.
    QString okMessage()
    {
        // The dialog is shown first so that isVisible() afterwards tells a refused OK, which
        // leaves it open, from an accepted one. value(0) gives an empty string when no box came
        // up.
        MessageBoxCatcher catcher(QMessageBox::Ok);
        dialog->show();
        dialog->accept();
        return catcher.texts.value(0);
    }

    std::unique_ptr<DiaStatusTranslateTable> dialog;
};

} // namespace

TEST_F(StatusTranslateDialog, DefaultsLoadAndComeBack)
{
    // Holds for every check box, so the default table has an entry for each row.
    for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(child<QLineEdit>("edtUnknown")->text(), "Unknown");
    EXPECT_EQ(child<QLineEdit>("edtRainbowingSidecast")->text(), "Sidecast Rainbowing");
    EXPECT_EQ(child<QSpinBox>("spDumping")->value(), 4);
    DredgeStatusTranslation defaults;
    defaults.resetToDefaults();
    EXPECT_TRUE(dialog->getTranslation() == defaults);
    EXPECT_EQ(okMessage(), "");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(StatusTranslateDialog, OkChecksInOrder)
{
    struct Case {
        std::initializer_list<const char *> rows;
        std::vector<std::pair<const char *, int>> inputs;
        std::vector<std::pair<const char *, const char *>> labels;
        QString message;
    };
    // A duplicate is reported under the later row: with 5 in both TransitEmpty and Dumping, the
    // message names 'Dumping'. The last two cases fix the order of the label checks: with both
    // labels empty the Unknown label is reported, and the status label only once Unknown is
    // filled.
    const Case cases[] = {
        { { "cbTransitEmpty", "cbDumping" }, { { "spTransitEmpty", 5 }, { "spDumping", 5 } }, {},
            "Duplicate input value 'Dumping'." },
        { { "cbTDredging", "cbRainbowingSidecast" },
            { { "spDredging", 9 }, { "spRainbowingSidecast", 9 } }, {},
            "Duplicate input value 'Sidecast Rainbowing'." },
        { {}, {}, {}, "No entries were selected, please select at least one." },
        { { "cbDumping" }, {}, { { "edtDumping", "" }, { "edtUnknown", "" } },
            "Empty Unknown label is not allowed!" },
        { { "cbDumping" }, {}, { { "edtDumping", "" } }, "Empty status label is not allowed!" },
    };
    // Each case gets a new dialog, as a refused OK leaves the previous one open with its edits.
    for (const Case &c : cases) {
        DredgeStatusTranslation defaults;
        defaults.resetToDefaults();
        dialog = std::make_unique<DiaStatusTranslateTable>(defaults, nullptr);
        useOnly(c.rows);
        for (const auto &[name, value] : c.inputs)
            child<QSpinBox>(name)->setValue(value);
        for (const auto &[name, text] : c.labels)
            child<QLineEdit>(name)->setText(QLatin1String(text));
        EXPECT_EQ(okMessage(), c.message);
        EXPECT_TRUE(dialog->isVisible());
    }
}

TEST_F(StatusTranslateDialog, CopyGivesTheReducedTableAndPasteReadsItBack)
{
    // Both rows get input value 5, which can be a key only once. Unlike OK, copying does not
    // refuse this: the entry of the first row, status 1, is kept and the Dumping row is left out.
    useOnly({ "cbTransitEmpty", "cbDumping" });
    child<QSpinBox>("spTransitEmpty")->setValue(5);
    child<QSpinBox>("spDumping")->setValue(5);
    child<QPushButton>("btnCopy")->click();
    DredgeStatusTranslation copied;
    ASSERT_TRUE(copied.fromXmlString(QApplication::clipboard()->text()));
    ASSERT_EQ(copied.entries.size(), 1u);
    EXPECT_EQ(copied.entries.at(5).status, 1);

    DredgeStatusTranslation defaults;
    defaults.resetToDefaults();
    // Back to the defaults, so that what is seen after the paste comes from the clipboard and not
    // from the earlier edits.
    dialog = std::make_unique<DiaStatusTranslateTable>(defaults, nullptr);
    // The Dredging row is not in the copied table. The paste must uncheck and disable it but leave
    // its 77 and its label in place.
    child<QSpinBox>("spDredging")->setValue(77);
    {
        MessageBoxCatcher catcher(QMessageBox::Ok);
        child<QPushButton>("btnPaste")->click();
        EXPECT_EQ(catcher.texts, QStringList { "Table read from clipboard successfully." });
    }
    EXPECT_TRUE(child<QCheckBox>("cbTransitEmpty")->isChecked());
    EXPECT_FALSE(child<QCheckBox>("cbTDredging")->isChecked());
    EXPECT_FALSE(child<QSpinBox>("spDredging")->isEnabled());
    EXPECT_EQ(child<QSpinBox>("spDredging")->value(), 77);
    EXPECT_EQ(child<QLineEdit>("edtDredging")->text(), "Dredging");

    // A paste that cannot be read must leave the form alone, so the TransitEmpty row still shows
    // the 5 from the paste before.
    QApplication::clipboard()->setText(QStringLiteral("not a table"));
    {
        MessageBoxCatcher catcher(QMessageBox::Ok);
        child<QPushButton>("btnPaste")->click();
        EXPECT_EQ(catcher.texts,
            QStringList { "Table failed to read from clipboard, did you copy the correct info?" });
    }
    EXPECT_TRUE(child<QCheckBox>("cbTransitEmpty")->isChecked());
    EXPECT_EQ(child<QSpinBox>("spTransitEmpty")->value(), 5);
}

TEST_F(StatusTranslateDialog, RestoreDefaultsAsksFirst)
{
    // With only Dumping checked, the other check boxes show whether the defaults were loaded.
    useOnly({ "cbDumping" });
    auto *restore = child<QDialogButtonBox>("buttonBox")->button(QDialogButtonBox::RestoreDefaults);
    {
        // Answering No must leave the reduced table as it is; only Yes loads the defaults.
        MessageBoxCatcher catcher(QMessageBox::No);
        restore->click();
        EXPECT_EQ(catcher.texts, QStringList { "Load Default Translation Table?" });
    }
    EXPECT_FALSE(child<QCheckBox>("cbTDredging")->isChecked());
    {
        MessageBoxCatcher catcher(QMessageBox::Yes);
        restore->click();
    }
    EXPECT_TRUE(child<QCheckBox>("cbTDredging")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("cbTransitEmpty")->isChecked());
}

TEST_F(StatusTranslateDialog, TwoValuesOfOneStatusShowTheLower)
{
    DredgeStatusTranslation translation;
    translation.unknownLabel = QStringLiteral("?");
    // Status 4 gets two input values, but its row can show one. The larger is entered first, so
    // showing 8 cannot be the result of taking the first entry made. The 12 is gone from the
    // result: only 8 with "Dump A" comes back.
    translation.setEntry(12, 4, QStringLiteral("Dump B"));
    translation.setEntry(8, 4, QStringLiteral("Dump A"));
    dialog = std::make_unique<DiaStatusTranslateTable>(translation, nullptr);
    EXPECT_EQ(child<QSpinBox>("spDumping")->value(), 8);
    EXPECT_EQ(child<QLineEdit>("edtDumping")->text(), "Dump A");
    const DredgeStatusTranslation result = dialog->getTranslation();
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries.at(8).label, "Dump A");
}
