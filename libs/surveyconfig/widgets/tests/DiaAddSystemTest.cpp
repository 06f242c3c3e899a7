#include "surveyconfig/widgets/DiaAddSystem.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

using Tvl::OrvixShared::DriverSystemDef;
using Tvl::SurveyConfigWidgets::DiaAddSystem;

namespace {

QList<DriverSystemDef> definitions()
{
    DriverSystemDef position;
    position.systemKind = 1;
    position.name = QStringLiteral("Positioning");
    DriverSystemDef motion;
    motion.systemKind = 2;
    motion.name = QStringLiteral("Motion");
    motion.channelMode = DriverSystemDef::OneChannel;
    motion.channels = { { 200, QStringLiteral("Primary") }, { 201, QString() } };
    return { position, motion };
}

TEST(DiaAddSystem, TypesNameAndHiddenSlotWithoutChannels)
{
    DiaAddSystem dialog(definitions(), QStringLiteral("New System"));
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Add New System");
    auto *type = dialog.findChild<QComboBox *>(QStringLiteral("cmbType"));
    ASSERT_EQ(type->count(), 2);
    EXPECT_EQ(type->itemText(0).toStdString(), "Positioning");
    EXPECT_EQ(dialog.getSystemName().toStdString(), "New System");
    EXPECT_EQ(dialog.getSystemKind(), 1);
    EXPECT_TRUE(dialog.findChild<QComboBox *>(QStringLiteral("cmbSlot"))->isHidden());
    EXPECT_TRUE(dialog.findChild<QLabel *>(QStringLiteral("lbSlot"))->isHidden());
    EXPECT_EQ(dialog.getSlotId(), 0);
}

TEST(DiaAddSystem, SlotFromListOrTypedText)
{
    DiaAddSystem dialog(definitions(), QStringLiteral("New System"));
    auto *type = dialog.findChild<QComboBox *>(QStringLiteral("cmbType"));
    type->setCurrentIndex(1);
    EXPECT_EQ(dialog.getSystemKind(), 2);
    auto *slot = dialog.findChild<QComboBox *>(QStringLiteral("cmbSlot"));
    EXPECT_FALSE(slot->isHidden());
    ASSERT_EQ(slot->count(), 2);
    EXPECT_EQ(slot->itemText(0).toStdString(), "Primary [200]");
    EXPECT_EQ(slot->itemText(1).toStdString(), " [201]");
    EXPECT_EQ(dialog.getSlotId(), 200);
    const struct
    {
        const char *typed;
        int slot;
    } cases[] = { { "Primary [200]", 200 }, { " [201]", 201 }, { "7", 7 }, { "x", 0 }, { "", 0 } };
    for (const auto &c : cases) {
        slot->setEditText(QLatin1String(c.typed));
        EXPECT_EQ(dialog.getSlotId(), c.slot) << c.typed;
    }
}

TEST(DiaAddSystem, NoDefinitionsGiveNothing)
{
    DiaAddSystem dialog({}, QStringLiteral("New System"));
    EXPECT_EQ(dialog.getSystemKind(), 0);
    EXPECT_EQ(dialog.getSlotId(), 0);
}

} // namespace
