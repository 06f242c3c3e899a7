#include "drivers/ManualInput/DiaItems.h"
#include "drivers/ManualInput/ManualInputSetupWidget.h"

#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::SurveyConfig::Devices::sDriverSettings;

namespace {

struct Page
{
    Page()
    {
        widget.setMessageSink([this](const QString &text) { messages << text; });
    }

    void load(const QVariantMap &detailed)
    {
        sDriverSettings settings;
        settings.detailedSettings = detailed;
        widget.load(1, &settings, Tvl::SurveyConfig::SurveyConfiguration());
    }

    bool accepts()
    {
        bool go = false;
        widget.validate(go);
        return go;
    }

    ManualInputSetupWidget widget;
    QStringList messages;
};

} // namespace

TEST(DiaItemsTest, ListsAsLinesAndBack)
{
    EXPECT_TRUE(DiaItems::listText(ManualInputSettings::defaultValueList())
                    .startsWith(QStringLiteral("0.0000,Racked\n1.0000,Picked By Tug 1\n")));
    const auto list = DiaItems::parseList(
        QStringLiteral("1,Tug, port side\n\nabc,Foo\n0,Zero\n2\n3.5 , Half \n"));
    EXPECT_EQ(list, (ManualInputSettings::ValueList {
                        { 0.0, "Zero" }, { 1.0, "Tug" }, { 3.5, "Half" } }));
    DiaItems dialog(ManualInputSettings::defaultValueList());
    EXPECT_EQ(dialog.result(), ManualInputSettings::defaultValueList());
    dialog.textEdit()->setPlainText(QStringLiteral("7,Seven"));
    EXPECT_EQ(dialog.result().value(7.0), QStringLiteral("Seven"));
}

TEST(ManualInputSetupWidgetTest, ADeviceWithoutSettingsLoadsTheDefaults)
{
    Page page;
    page.load({});
    EXPECT_TRUE(page.widget.noApplyButton()->isChecked());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(page.widget.line(i).byText->isChecked()) << i;
        EXPECT_FALSE(page.widget.line(i).items->isEnabled()) << i;
    }
    EXPECT_EQ(page.widget.rateBox()->currentText(), QStringLiteral("1.0 Hz"));
    EXPECT_EQ(page.widget.rateBox()->itemText(0), QStringLiteral("0.1 Hz"));
    EXPECT_EQ(page.widget.rateBox()->count(), 9);
    EXPECT_FALSE(page.widget.fontHeightBox()->isChecked());
    EXPECT_EQ(page.widget.fontHeight()->value(), 10);
    EXPECT_FALSE(page.widget.fontHeight()->isEnabled());
    EXPECT_EQ(page.widget.visibleItemsBox()->checkedItemIdSet(), (std::set<int> { 33, 34, 35, 64 }));
    EXPECT_TRUE(page.accepts());

    const ManualInputSettings stored = page.widget.gather();
    EXPECT_EQ(stored.valueList1, ManualInputSettings::defaultValueList());
    EXPECT_TRUE(stored.hiddenItems.empty());
    EXPECT_EQ(stored.updateFrequency, 1.0);
}

TEST(ManualInputSetupWidgetTest, StoredSettingsComeBackAndOtherKeysGo)
{
    ManualInputSettings settings;
    settings.useApplyButton = true;
    settings.useValueComboBox1 = true;
    settings.valueList1 = { { 5.0, "Five" } };
    settings.fontHeight = 14;
    settings.updateFrequency = 15.0;
    settings.hiddenItems = { 64 };
    QVariantMap map = settings.toSettingsMap();
    map.insert(QStringLiteral("Foreign"), 1);
    Page page;
    page.load(map);
    EXPECT_TRUE(page.widget.applyButton()->isChecked());
    EXPECT_TRUE(page.widget.line(0).items->isEnabled());
    EXPECT_EQ(page.widget.rateBox()->currentText(), QStringLiteral("15.0 Hz"));
    EXPECT_EQ(page.widget.fontHeight()->value(), 14);
    EXPECT_EQ(page.widget.visibleItemsBox()->uncheckedItemIdSet(), (std::set<int> { 64 }));
    sDriverSettings written;
    written.detailedSettings = map;
    page.widget.store(&written);
    EXPECT_FALSE(written.detailedSettings.contains(QStringLiteral("Foreign")));
    ManualInputSettings read;
    read.fromSettingsMap(written.detailedSettings);
    // The empty lists come back as the default list.
    settings.valueList2 = settings.valueListOthers = ManualInputSettings::defaultValueList();
    EXPECT_EQ(read.toSettingsMap(), settings.toSettingsMap());

    // A rate not offered is shown and saved as 0.1 Hz.
    settings.updateFrequency = 3.0;
    page.load(settings.toSettingsMap());
    EXPECT_EQ(page.widget.gather().updateFrequency, 0.1);
}

TEST(ManualInputSetupWidgetTest, RefusalsSayOneReasonEach)
{
    Page page;
    page.load({});
    page.widget.followBox()->setChecked(true);
    EXPECT_FALSE(page.accepts());
    ASSERT_EQ(page.messages.size(), 1);
    EXPECT_TRUE(page.messages.last().contains(QStringLiteral("Line 1 uses 'By Selection'")));

    page.widget.line(0).byCombo->setChecked(true);
    EXPECT_FALSE(page.accepts());
    EXPECT_TRUE(page.messages.last().contains(QStringLiteral("Line 2 uses 'By Selection'")));

    page.widget.line(1).byCombo->setChecked(true);
    EXPECT_TRUE(page.accepts());
    EXPECT_EQ(page.messages.size(), 2);

    page.widget.visibleItemsBox()->uncheckAll();
    EXPECT_FALSE(page.accepts());
    EXPECT_TRUE(page.messages.last().startsWith(QStringLiteral("All items are hidden")));

    ManualInputSettings uneven;
    uneven.useValueComboBox1 = uneven.useValueComboBox2 = uneven.value2FollowsValue1 = true;
    uneven.valueList1 = ManualInputSettings::defaultValueList();
    uneven.valueList2 = { { 1.0, "One" } };
    page.load(uneven.toSettingsMap());
    EXPECT_FALSE(page.accepts());
    EXPECT_TRUE(page.messages.last().contains(QStringLiteral("different number of items")));
}

// Tab runs through the page from the top down, whatever order the controls were made in.
TEST(ManualInputSetupWidgetTest, TabRunsFromTheInputMethodDownToTheVariousControls)
{
    ManualInputSettings settings;
    settings.useValueComboBox1 = true;
    settings.useValueComboBox2 = true;
    settings.useValueComboBoxOthers = true;
    settings.fontHeight = 12;
    Page page;
    page.load(settings.toSettingsMap());
    const QStringList expected = { "rbApply", "rbNoApply", "tabWidget", "rbByText1", "rbByCombo1",
        "btnItems1", "rbByText2", "rbByCombo2", "btnItems2", "cbLine2Follow", "rbByTextOthers",
        "rbByComboOthers", "btnItemsOthers", "cbFontHeight", "spFontHeight", "cmbUpdateRate",
        "cmbVisibleItems" };
    // The tab widget takes the focus on its tab bar.
    const auto nameOf = [](const QWidget *widget) {
        return qobject_cast<const QTabBar *>(widget) ? widget->parentWidget()->objectName()
                                                     : widget->objectName();
    };
    QStringList chain;
    QWidget *apply = page.widget.applyButton();
    for (QWidget *widget = apply; chain.size() < expected.size();
         widget = widget->nextInFocusChain()) {
        if (expected.contains(nameOf(widget)) && !chain.contains(nameOf(widget))
            && widget->focusPolicy() != Qt::NoFocus)
            chain << nameOf(widget);
        if (widget->nextInFocusChain() == apply)
            break;
    }
    EXPECT_EQ(chain.join(' ').toStdString(), expected.join(' ').toStdString());

    // What a user sees: Tab visits the shown controls (those of the current tab page) in that
    // order once round. Of an exclusive group of radio buttons it stops on one only (the arrow
    // keys move inside the group).
    page.widget.show();
    QApplication::setActiveWindow(&page.widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&page.widget));
    apply->setFocus(Qt::TabFocusReason);
    QStringList pressed { nameOf(QApplication::focusWidget()) };
    for (int i = 0; i < 2 * expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == apply)
            break;
        pressed << nameOf(QApplication::focusWidget());
    }
    QStringList inOrder;
    for (const QString &name : expected)
        if (pressed.contains(name))
            inOrder << name;
    EXPECT_EQ(pressed.join(' ').toStdString(), inOrder.join(' ').toStdString());
    for (const QString &name : expected) {
        const QWidget *widget = page.widget.findChild<QWidget *>(name);
        ASSERT_NE(widget, nullptr) << name.toStdString();
        if (!name.startsWith("rb") && widget->isVisible()) {
            EXPECT_TRUE(pressed.contains(name)) << name.toStdString();
        }
    }
}
