/*
 * Exercises the TPU set-up page, which edits one parameter group per row of a list. The fixture
 * derives default groups from the systems of a new vehicle, and load() hands the page its
 * predefined sets and then the set-up. Tests act on the child widgets by name and compare what
 * stored() returns with config.tpuSetup, which stays as the test left it. Message boxes are
 * answered by a catcher that lives just for the block around the action. The last test builds the
 * page directly, since it is about the preset files the page reads and creates.
 */
#include "MessageBoxCatcher.h"
#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/settings/TpuVocabulary.h"
#include "surveyconfig/widgets/widgetTpuSetup.h"
#include "util/FilePaths.h"
#include "util/TextFiles.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;
using Tvl::Widgets::QDoubleSpinBoxEx;

namespace {

class TpuPage : public ::testing::Test
{
protected:
    TpuPage()
    {
        config.vehicles.push_back(Creator().createVehicleSetup(QStringLiteral("Boat")));
        // Runs before the systems are read below, as the default groups are built from their ids,
        // kinds and names.
        config.prepareAfterLoad();
        std::vector<TpuSystemInfo> systems;
        for (const SystemBase *system : config.getSystems(0))
            systems.push_back(TpuSystemInfo { system->getId(), system->getKind(), system->getName() });
        const TpuSetup setup = TpuSetup::createDefault(systems);
        // Just these two members are taken over; anything else in config.tpuSetup keeps its value.
        config.tpuSetup.calcMode = setup.calcMode;
        config.tpuSetup.groups = setup.groups;
    }
    void load(const TpuPresetList &presets = {})
    {
        page = std::make_unique<widgetTpuSetup>(&config, 0xD8, nullptr);
        // Given before the item, so the sets are in place when setItem fills the page.
        page->setPredefinedSets(presets);
        page->setItem(&config.tpuSetup);
        // parameterBoxes() needs this: isVisible is false for every child as long as the page is
        // not shown.
        page->show();
    }
    TpuSetup stored()
    {
        TpuSetup copy = config.tpuSetup;
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(page.get(), name);
    }
    // The visible parameter boxes of the shown group.
    std::vector<QDoubleSpinBoxEx *> parameterBoxes()
    {
        QApplication::processEvents(); // new rows show once events run
        std::vector<QDoubleSpinBoxEx *> boxes;
        // findChildren returns hidden boxes as well, so they are filtered out by visibility.
        for (QDoubleSpinBoxEx *box : child<QGroupBox>("groupBox")->findChildren<QDoubleSpinBoxEx *>())
            if (box->isVisible())
                boxes.push_back(box);
        return boxes;
    }
    // The row a group of the type shows in while the set-up matches the systems.
    int rowOfType(int type) const
    {
        // Gives the first group of the type, or -1 if there is none. Callers assert on the result
        // before using it as an index.
        for (std::size_t i = 0; i < config.tpuSetup.groups.size(); ++i) {
            if (config.tpuSetup.groups[i].groupType == type)
                return int(i);
        }
        return -1;
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetTpuSetup> page;
};

} // namespace

TEST_F(TpuPage, UntouchedSetUpComesBackExactly)
{
    // Nine decimals show whether the page keeps the loaded number or rounds it on the way through
    // a spin box.
    config.tpuSetup.groups[1].params.begin()->second.value = 0.123456789;
    // load() passes no sets, so the combo box has no entry for this name, and it must still be
    // stored.
    config.tpuSetup.groups[1].predefinedId = QStringLiteral("No Longer Listed");
    load();
    EXPECT_EQ(page->pageTitle(), " TPU Calculation");
    auto *list = child<QListWidget>("listGroups");
    ASSERT_EQ(list->count(), int(config.tpuSetup.groups.size()));
    EXPECT_EQ(list->item(0)->text(), "General");
    // Visiting each row fills the parameter boxes again and again; filling them must not count as
    // an edit.
    for (int i = 0; i < list->count(); ++i)
        list->setCurrentRow(i);
    EXPECT_TRUE(stored() == config.tpuSetup);
}

TEST_F(TpuPage, GroupsFollowTheSystems)
{
    // A group of a deleted system goes, a new system gets a default group at the end.
    TpuParamGroup gone = TpuParamGroup::createDefault(TpuGroupPositioning, false);
    // The id 999 stands for a system that is gone, which is what makes the page drop this group.
    gone.groupId = 999;
    config.tpuSetup.groups.push_back(gone);
    const int multibeam = rowOfType(TpuGroupMultibeam);
    ASSERT_GE(multibeam, 0);
    config.tpuSetup.groups.erase(config.tpuSetup.groups.begin() + multibeam);
    load();
    auto *list = child<QListWidget>("listGroups");
    // The count works out even: one group was added and one erased above, and the page drops the
    // first and creates the second anew. With N groups at the start, it is N at each of these
    // points.
    ASSERT_EQ(list->count(), int(config.tpuSetup.groups.size()));
    EXPECT_EQ(list->item(list->count() - 1)->text(), config.getSystem(list->item(list->count() - 1)->data(Qt::UserRole).toInt())->getName());
    // Shown, not yet written: a page left alone stores the set-up as loaded.
    EXPECT_TRUE(stored() == config.tpuSetup);
    const std::vector<QDoubleSpinBoxEx *> boxes = parameterBoxes();
    ASSERT_FALSE(boxes.empty());
    // One edit is enough to make the page store its adjusted group list in place of the loaded
    // one.
    boxes.front()->setValue(0.25);
    const TpuSetup result = stored();
    // getGroup searches by id and gives null when no group has it.
    EXPECT_EQ(result.getGroup(999), nullptr);
    EXPECT_EQ(result.groups.back().groupType, TpuGroupMultibeam);
    EXPECT_EQ(result.groups.size(), config.tpuSetup.groups.size());
}

TEST_F(TpuPage, PseudoModesDisableTheGroupsAndTurnOnlineOn)
{
    // Switched off everywhere first, so that finding it on afterwards proves that the mode change
    // did it.
    for (TpuParamGroup &group : config.tpuSetup.groups)
        group.improveOnline = false;
    load();
    auto *mode = child<QComboBox>("cmbMode");
    // The mode is found by its item data, not its row, and the same number 1 is expected in
    // calcMode below.
    mode->setCurrentIndex(mode->findData(1));
    EXPECT_FALSE(child<QListWidget>("listGroups")->isEnabled());
    EXPECT_FALSE(child<QGroupBox>("gbSetup")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("btnGraph")->isEnabled());
    const TpuSetup result = stored();
    EXPECT_EQ(result.calcMode, 1);
    for (const TpuParamGroup &group : result.groups)
        EXPECT_TRUE(group.improveOnline) << group.groupId;
}

TEST_F(TpuPage, TheGeneralGroupHasNoOnlineOrPredefinedChoice)
{
    load();
    // The first row, General, is shown after loading; the checks after the row change cover an
    // ordinary group.
    EXPECT_TRUE(child<QCheckBox>("cbUseOnline")->isHidden());
    EXPECT_TRUE(child<QComboBox>("cmbPredef")->isHidden());
    child<QListWidget>("listGroups")->setCurrentRow(1);
    EXPECT_FALSE(child<QCheckBox>("cbUseOnline")->isHidden());
    auto *predefined = child<QComboBox>("cmbPredef");
    EXPECT_EQ(predefined->count(), 1);
    EXPECT_EQ(predefined->itemText(0), "<User Defined>");
    // With no sets for the group, the sole entry leaves nothing to choose, so the box is disabled.
    EXPECT_FALSE(predefined->isEnabled());
}

TEST_F(TpuPage, APredefinedSetAsksAndKeepsTheSiteParameters)
{
    const int motion = rowOfType(TpuGroupMotionSensors);
    ASSERT_GE(motion, 0);
    TpuParamGroup set = TpuParamGroup::createDefault(TpuGroupMotionSensors, false);
    set.description = QStringLiteral("Good MRU");
    // Every parameter becomes 0.5, including the offset accuracies, so a site value that was
    // overwritten would show up as 0.5.
    for (auto &entry : set.params)
        entry.second.value = 0.5;
    // Read before loading, as the value that must outlive the predefined set.
    const double offsetAccuracy = config.tpuSetup.groups[std::size_t(motion)].getParameter(TpuPitchOffsetAccuracy);
    load({ set });
    child<QListWidget>("listGroups")->setCurrentRow(motion);
    auto *predefined = child<QComboBox>("cmbPredef");
    ASSERT_EQ(predefined->count(), 2);
    {
        // Answering No must undo the choice: the combo box returns to row 0 and no predefined name
        // is stored.
        MessageBoxCatcher catcher(QMessageBox::No);
        predefined->setCurrentIndex(1);
        QApplication::processEvents();
        ASSERT_EQ(catcher.texts.size(), 1);
        EXPECT_TRUE(catcher.texts[0].startsWith("Load Predefined Paramers  'Good MRU'?"));
    }
    EXPECT_EQ(predefined->currentIndex(), 0);
    EXPECT_EQ(stored().groups[std::size_t(motion)].predefinedId, "");
    {
        // The same choice again, now accepted. This relies on the refusal having put the row back
        // to 0, since setting an unchanged index emits no change signal.
        MessageBoxCatcher catcher(QMessageBox::Yes);
        predefined->setCurrentIndex(1);
        QApplication::processEvents();
    }
    for (QDoubleSpinBoxEx *box : parameterBoxes()) {
        const int id = box->property("ID").toInt();
        // Parameters 200 to 202 and 405 to 407 stay editable under a predefined set, while 203,
        // for example, must be locked. A box without an ID property reads as 0, because toInt of
        // an invalid QVariant is 0, and also stays enabled.
        const bool site = id == 0 || (id >= 200 && id <= 202) || (id >= 405 && id <= 407);
        EXPECT_EQ(box->isEnabled(), site) << id;
    }
    const TpuParamGroup result = stored().groups[std::size_t(motion)];
    EXPECT_EQ(result.predefinedId, "Good MRU");
    // The two values together show the split: the pitch accuracy comes from the set, the pitch
    // offset accuracy from the set-up.
    EXPECT_EQ(result.getParameter(TpuPitchAccuracy), 0.5);
    EXPECT_EQ(result.getParameter(TpuPitchOffsetAccuracy), offsetAccuracy);
}

TEST_F(TpuPage, PastingAGroupOfAnotherTypeFails)
{
    load();
    const int motion = rowOfType(TpuGroupMotionSensors);
    const int positioning = rowOfType(TpuGroupPositioning);
    ASSERT_GE(motion, 0);
    ASSERT_GE(positioning, 0);
    auto *list = child<QListWidget>("listGroups");
    list->setCurrentRow(motion);
    // Copies the motion group, then tries to paste it over a positioning group, which must be
    // refused because the types differ.
    child<QPushButton>("btnCopy")->click();
    list->setCurrentRow(positioning);
    {
        MessageBoxCatcher catcher(QMessageBox::Ok);
        child<QPushButton>("btnPaste")->click();
        EXPECT_EQ(catcher.texts, QStringList { "Paste Failed" });
    }
    list->setCurrentRow(motion);
    const std::vector<QDoubleSpinBoxEx *> boxes = parameterBoxes();
    ASSERT_FALSE(boxes.empty());
    // Changed before copying, so the copy has to contain the edit on screen and not the loaded
    // value.
    boxes.front()->setValue(0.77);
    child<QPushButton>("btnCopy")->click();
    // The row carries its group's id as user data, which getGroup needs later.
    const int motionId = list->item(motion)->data(Qt::UserRole).toInt();
    {
        MessageBoxCatcher catcher(QMessageBox::Ok);
        child<QPushButton>("btnPaste")->click();
        EXPECT_EQ(catcher.texts, QStringList { "Paste OK" });
    }
    // Expects the first visible box to belong to the first entry of the params map.
    EXPECT_EQ(stored().getGroup(motionId)->params.begin()->second.value, 0.77);
}

// A user without a preset file of their own finds one laid out for presets in the data folder.
TEST_F(TpuPage, ThePageMakesTheUsersPresetTemplate)
{
    const QString folder = Tvl::Util::appDataFolder(true);
    const QString userFile = QDir(folder).filePath(QStringLiteral("UserPredefinedTPU.txt"));
    // The file must be absent for the page to create it. The result is ignored, since a file that
    // was not there is fine too.
    QFile::remove(userFile);
    ASSERT_TRUE(Tvl::Util::writeTextLines(QDir(folder).filePath(QStringLiteral("TvlPredefinedTPU.txt")),
        { QStringLiteral("[Positioning]"), QStringLiteral("Supplied;1;2;3") }));
    // Constructing the page is enough to write the template; no item is set. load() is not used
    // because it would hand over sets of its own.
    page = std::make_unique<widgetTpuSetup>(&config, 0xD8, nullptr);
    QStringList lines;
    ASSERT_TRUE(Tvl::Util::readTextLines(lines, userFile));
    const QStringList sections { "[Positioning]", "[MotionSensors]", "[Multibeam]", "[SingleBeam]" };
    ASSERT_EQ(lines.size(), 12);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[3 * i], sections[i]);
        EXPECT_TRUE(lines[3 * i + 1].startsWith(QStringLiteral("#UniqueName;")));
    }

    // A file of the user's own is read and left as it is.
    const QStringList own { QStringLiteral("[Positioning]"), QStringLiteral("Mine;1;2;3") };
    ASSERT_TRUE(Tvl::Util::writeTextLines(userFile, own));
    // A second page is built because the preset files have to be read again after the user's file
    // changed.
    page = std::make_unique<widgetTpuSetup>(&config, 0xD8, nullptr);
    page->setItem(&config.tpuSetup);
    ASSERT_TRUE(Tvl::Util::readTextLines(lines, userFile));
    EXPECT_EQ(lines, own);
    const int positioning = rowOfType(TpuGroupPositioning);
    ASSERT_GE(positioning, 0);
    child<QListWidget>("listGroups")->setCurrentRow(positioning);
    QStringList offered;
    auto *predefined = child<QComboBox>("cmbPredef");
    for (int i = 0; i < predefined->count(); ++i)
        offered << predefined->itemText(i);
    // Sets from the user's file and from the supplied one must be offered side by side.
    EXPECT_TRUE(offered.contains(QStringLiteral("Mine"))) << offered.join('|').toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("Supplied"))) << offered.join('|').toStdString();
}
