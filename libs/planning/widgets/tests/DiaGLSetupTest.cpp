#include "planning/widgets/DiaGLSetup.h"

#include "testing/WidgetScreenshot.h"
#include "util/FilePaths.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using Tvl::AppWidgets::DiaGLSetup;
using Tvl::GL::GLSetup;

namespace {

class DiaGLSetupTest : public ::testing::Test
{
protected:
    // The set-up folder lies in the machine-wide data folder, which test processes running at
    // the same time would share: each test gets its own.
    void SetUp() override
    {
        ASSERT_TRUE(shared.isValid());
        previousShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(shared.path());
        folder = Tvl::GL::geoLocatorSetupPath();
        QDir().mkpath(folder);
    }
    void TearDown() override { Tvl::Util::setSharedAppDataFolder(previousShared); }

    void definition(const QString &name, int types)
    {
        QFile file(folder + QLatin1Char('/') + name + QStringLiteral(".csv"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#Tarvelin GL MetaDef,Version=1\n");
        for (int i = 1; i <= types; ++i)
            file.write(QByteArray::number(i) + ",T,,,,,,,,,,,\n");
        // A definition has at least four lines.
        file.write("\n\n\n");
    }

    template <typename T> static T *child(QWidget &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(name);
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Answers the next message box and returns its text.
    static void answer(QMessageBox::StandardButton button, QString *text)
    {
        QTimer::singleShot(0, [=] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            *text = box->text();
            box->button(button)->click();
        });
    }

    QTemporaryDir shared;
    QString previousShared;
    QString folder;
};

} // namespace

TEST_F(DiaGLSetupTest, UnknownModeAndWgs84ComeBackAsGiven)
{
    definition(QStringLiteral("Default"), 2);
    GLSetup setup;
    setup.setMetaFieldMode(7);
    setup.setShowPosInWgs84(true);
    DiaGLSetup dialog(setup);
    EXPECT_EQ(child<QComboBox>(dialog, "cmbMetaFieldMode")->currentText(),
        QStringLiteral("Related to Type"));
    EXPECT_FALSE(child<QComboBox>(dialog, "cmbPosMode")->isEnabled());
    const GLSetup read = dialog.setup();
    EXPECT_FALSE(read.showPosInWgs84());
    EXPECT_EQ(read.metaFieldMode(), GLSetup::MetaRelatedToType);
    EXPECT_EQ(read.viewInListItems(), GLSetup().viewInListItems());
    EXPECT_EQ(read.editDialogItems(), GLSetup().editDialogItems());
    // One file: shown, but nothing to choose.
    auto *files = child<QComboBox>(dialog, "cmbMetaDefFile");
    EXPECT_EQ(files->currentText(), QStringLiteral("Default.csv [2 types]"));
    EXPECT_FALSE(files->isEnabled());
    Tvl::Testing::screenshot(dialog, QStringLiteral("DiaGLSetup"));
}

TEST_F(DiaGLSetupTest, DefinitionFileChoice)
{
    DiaGLSetup none(GLSetup {});
    EXPECT_EQ(child<QComboBox>(none, "cmbMetaDefFile")->currentText(), QStringLiteral("<no files found>"));
    EXPECT_EQ(none.setup().metaDefName(), QString());

    definition(QStringLiteral("Alpha"), 1);
    definition(QStringLiteral("Beta"), 3);
    GLSetup setup;
    setup.setMetaDefName(QStringLiteral("Missing"));
    DiaGLSetup first(setup);
    EXPECT_TRUE(child<QComboBox>(first, "cmbMetaDefFile")->isEnabled());
    EXPECT_EQ(first.setup().metaDefName(), QStringLiteral("Alpha"));
    setup.setMetaDefName(QStringLiteral("Beta"));
    DiaGLSetup second(setup);
    EXPECT_EQ(second.setup().metaDefName(), QStringLiteral("Beta"));
}

TEST_F(DiaGLSetupTest, DescriptionIsRequiredInBothLists)
{
    GLSetup setup;
    setup.setViewInListItems({Tvl::GL::ItemPosition});
    setup.setEditDialogItems({Tvl::GL::ItemPosition});
    DiaGLSetup dialog(setup);
    QString text;
    answer(QMessageBox::Ok, &text);
    dialog.accept();
    EXPECT_EQ(text, QStringLiteral("Please Select at least the description in the Edit Dialog items, this is required."));
    child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbEditItems")
        ->setCheckedItemIds({int(Tvl::GL::ItemDescription)});
    answer(QMessageBox::Ok, &text);
    dialog.accept();
    EXPECT_EQ(text, QStringLiteral("Please Select at least the description in the List items, this is required."));
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    child<Tvl::Widgets::QCheckComboBox>(dialog, "cmbListItems")
        ->setCheckedItemIds({int(Tvl::GL::ItemMetaField2), int(Tvl::GL::ItemDescription)});
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.setup().viewInListItems(),
        Tvl::GL::ItemList({Tvl::GL::ItemDescription, Tvl::GL::ItemMetaField2}));
}

TEST_F(DiaGLSetupTest, RestoreDefaultsOnlyOnYes)
{
    definition(QStringLiteral("Alpha"), 1);
    definition(QStringLiteral("Default"), 1);
    GLSetup setup;
    setup.setMetaFieldMode(GLSetup::MetaRelatedToType);
    setup.setMetaDefName(QStringLiteral("Alpha"));
    setup.setViewInListItems({Tvl::GL::ItemDescription});
    DiaGLSetup dialog(setup);
    auto *restore = child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::RestoreDefaults);
    QString text;
    answer(QMessageBox::No, &text);
    restore->click();
    EXPECT_EQ(text, QStringLiteral("Load Default Settings?"));
    EXPECT_EQ(dialog.setup().metaFieldMode(), GLSetup::MetaRelatedToType);
    answer(QMessageBox::Yes, &text);
    restore->click();
    const GLSetup defaults = dialog.setup();
    EXPECT_EQ(child<QComboBox>(dialog, "cmbMetaFieldMode")->currentText(), QStringLiteral("Free Editable"));
    EXPECT_EQ(defaults.metaDefName(), QStringLiteral("Default"));
    EXPECT_EQ(defaults.viewInListItems(), GLSetup().viewInListItems());
    EXPECT_EQ(defaults.editDialogItems(), GLSetup().editDialogItems());
}
