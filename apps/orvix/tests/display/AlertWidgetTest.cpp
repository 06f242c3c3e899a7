/*
 * Follows alerts from a status list to the picture on screen. The worker takes status lists, draws
 * them as rows of coloured boxes for a content request, and signals the list to the display when
 * its set of ids changes. The widget creates such requests and accepts both pictures and lists as
 * replies, while the setup dialog turns a list and the stored settings into a new choice. Expected
 * pixels are worked out from a fixed line height, so they don't depend on the font of the machine.
 */
#include "displays/alerts/AlertDisplayContent.h"
#include "displays/alerts/AlertDisplaySettings.h"
#include "displays/alerts/AlertWidget.h"
#include "displays/alerts/AlertWidgetWorker.h"
#include "displays/alerts/DiaSetupAlertWidget.h"

#include "acquisition/settings/GlobalSettings.h"
#include "display/DisplayTypes.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using Tvl::OrvixShared::AlertStatus;
using Tvl::OrvixShared::AlertStatusEntry;
using Tvl::OrvixShared::GuiMessage;

namespace {

// Defaults give a type 1 alert named GPS, so a test spells out just the values it is about. A
// lastDataTime of 0 is used for an alert that has not had data yet.
AlertStatusEntry entry(int id, int state, double lastDataTime, const QString &valueText = {},
    const QString &detail = {}, int type = 1)
{
    AlertStatusEntry e;
    e.id = id;
    e.type = type;
    e.state = state;
    e.lastDataTime = lastDataTime;
    e.valueText = valueText;
    e.detail = detail;
    e.name = QStringLiteral("GPS");
    return e;
}

AlertStatus statusOf(const QVector<AlertStatusEntry> &entries)
{
    AlertStatus status;
    status.online = true;
    status.entries = entries;
    return status;
}

// Tests that expect boxes leave showAll at its default and rely on that to include every entry.
// The line height of 13 is the base of the pixel positions used below.
AlertContentRequest request(QSize size, int lineHeight = 13)
{
    AlertContentRequest r;
    r.size = size;
    r.lineHeight = lineHeight;
    r.backgroundColor = Qt::white;
    return r;
}

// The worker is declared last and so destroyed first, which keeps the configuration and settings
// it was initialised with alive for as long as it exists.
class AlertWorkerTest : public testing::Test
{
protected:
    AlertWorkerTest()
        : worker(10000)
    {
        worker.initialise(configuration, settings, {});
    }

    Tvl::SurveyConfig::SurveyConfiguration configuration;
    Tvl::OrvixShared::GlobalSettings settings;
    AlertWidgetWorker worker;
};

// An image without pixels passes as well, so a size check belongs beside it. QColor built from a
// pixel value ignores alpha, so transparency goes unnoticed here.
bool onlyColour(const QImage &image, QColor colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (QColor(image.pixel(x, y)) != colour)
                return false;
        }
    }
    return true;
}

} // namespace

TEST_F(AlertWorkerTest, TypeNamesAreTheLongNames)
{
    EXPECT_EQ(worker.typeNames().at(1), "I/O Time-out");
    EXPECT_EQ(worker.typeNames().at(6), "Result Data");
}

TEST_F(AlertWorkerTest, EmptyListsGiveOnlyTheBackground)
{
    QImage image = worker.draw(request(QSize(300, 200)));
    EXPECT_EQ(image.size(), QSize(300, 200));
    EXPECT_TRUE(onlyColour(image, Qt::white));

    worker.takeStatus(statusOf({ entry(1, 0, 5.0) }));
    AlertContentRequest onlySelected = request(QSize(300, 200));
    // There is an alert now, but no id is selected, so switching showAll off must leave the
    // picture blank.
    onlySelected.showAll = false;
    image = worker.draw(onlySelected);
    EXPECT_TRUE(onlyColour(image, Qt::white));
}

TEST_F(AlertWorkerTest, TenAlertsAtFontHeightThirteen)
{
    QVector<AlertStatusEntry> entries;
    for (int id = 1; id <= 10; ++id)
        entries << entry(id, 0, 5.0, QStringLiteral("1.5 s"));
    worker.takeStatus(statusOf(entries));
    // Pitch 13 + 4 + 6 = 23: 10 x 23 + 10 = 240 in a lower window.
    const QImage image = worker.draw(request(QSize(300, 100)));
    EXPECT_EQ(image.height(), 240);
    // The first box spans y 10..27, the second starts at 10 + 23 = 33.
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(Qt::green));
    // Row 30 falls in the gap between the first box, ending at 27, and the second, starting at 33.
    EXPECT_EQ(QColor(image.pixel(12, 30)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(12, 35)), QColor(Qt::green));
    // The list needs 240 rows of pixels, less than the window's 400, so the picture keeps the
    // window's height. The height is the larger of the two.
    EXPECT_EQ(worker.draw(request(QSize(300, 400))).height(), 400);
}

TEST_F(AlertWorkerTest, BoxColoursFollowTheState)
{
    worker.takeStatus(
        statusOf({ entry(1, 1, 0.0), entry(2, -1, 7.0), entry(3, -2, 7.0), entry(4, 0, 7.0) }));
    // Boxes repeat every 23 pixels, so 12 + 69 = 81 lies in the fourth box, which starts at 79.
    // States 1 and -1 both give red, -2 grey and 0 green.
    const QImage image = worker.draw(request(QSize(300, 100)));
    EXPECT_EQ(QColor(image.pixel(12, 12)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(12, 12 + 23)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(12, 12 + 46)), QColor(Qt::lightGray));
    EXPECT_EQ(QColor(image.pixel(12, 12 + 69)), QColor(Qt::green));
}

TEST(AlertValueText, NoDataInvalidAndValues)
{
    EXPECT_EQ(entry(1, 1, 0.0).displayText(3), "No Data");
    EXPECT_EQ(entry(1, 1, 0.0, {}, QStringLiteral("COM3")).displayText(3), "No Data[COM3]");
    // State -1 wins over a value that is present: "1.5 s" is not shown.
    EXPECT_EQ(entry(1, -1, 9.0, QStringLiteral("1.5 s")).displayText(3), "No Data");
    EXPECT_EQ(entry(1, -2, 9.0).displayText(3), "INVALID");
    EXPECT_EQ(entry(1, 0, 9.0, QStringLiteral("1.5 s")).displayText(3), "1.5 s");
}

TEST_F(AlertWorkerTest, TheListGoesToTheDisplayOnlyWhenItsIdsChange)
{
    // The spy is connected before the first list arrives, because that list already counts as a
    // change.
    QSignalSpy spy(&worker, &AlertWidgetWorker::guiData);
    worker.takeStatus(statusOf({ entry(1, 0, 5.0), entry(2, 0, 5.0) }));
    ASSERT_EQ(spy.count(), 1);
    const auto sent = std::dynamic_pointer_cast<const AlertContentSettings>(
        spy.at(0).at(0).value<GuiMessage>().content);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->status.entries.size(), 2);
    EXPECT_EQ(sent->typeNames.at(1), "I/O Time-out");
    // Same ids with other states and times: nothing is sent. Adding id 5 below changes the set and
    // triggers the second message.
    worker.takeStatus(statusOf({ entry(1, 1, 6.0), entry(2, -1, 6.0) }));
    EXPECT_EQ(spy.count(), 1);
    worker.takeStatus(statusOf({ entry(1, 1, 6.0), entry(2, -1, 6.0), entry(5, 0, 6.0) }));
    EXPECT_EQ(spy.count(), 2);
}

TEST(AlertDisplaySettings, SavesTheIdsAscendingAndLoadsLeniently)
{
    AlertDisplaySettings settings;
    settings.showAll = false;
    // Held in an ordered set, so 7 and 3 are written as 3 and 7, under keys numbered from 1.
    settings.selectedAlerts = { 7, 3 };
    const QVariantMap map = settings.save();
    EXPECT_EQ(map.value("ShowAll"), QVariant(false));
    EXPECT_EQ(map.value("SelectedAlertCount"), QVariant(2));
    EXPECT_EQ(map.value("SelectedAlert1"), QVariant(3));
    EXPECT_EQ(map.value("SelectedAlert2"), QVariant(7));

    AlertDisplaySettings loaded;
    loaded.load(map);
    EXPECT_EQ(loaded, settings);
    // Missing keys restore the defaults instead of keeping the values loaded before: showAll
    // returns to true and the selection is emptied.
    loaded.load({});
    EXPECT_TRUE(loaded.showAll);
    EXPECT_TRUE(loaded.selectedAlerts.empty());
    // The count covers both entries, yet id 0 is dropped and 4 is kept.
    loaded.load({ { "SelectedAlertCount", 2 }, { "SelectedAlert1", 0 }, { "SelectedAlert2", 4 } });
    EXPECT_TRUE(loaded.showAll);
    EXPECT_EQ(loaded.selectedAlerts, std::set<int>({ 4 }));
}

TEST(DiaSetupAlertWidget, ListsTheAlertsAndReturnsTheChoice)
{
    QVector<AlertStatusEntry> alerts { entry(11, 0, 1.0), entry(12, 0, 1.0), entry(13, 0, 1.0) };
    alerts[2].name = QStringLiteral("Pump");
    alerts[2].type = 9;
    const std::map<int, QString> names { { 1, QStringLiteral("I/O Time-out") } };
    AlertDisplaySettings all;
    DiaSetupAlertWidget dialog(all, alerts, names);
    auto *combo = dialog.findChild<Tvl::Widgets::QCheckComboBox *>("cmbAlerts");
    ASSERT_NE(combo, nullptr);
    EXPECT_FALSE(combo->isEnabled());
    EXPECT_NE(combo->findText("1 GPS - I/O Time-out"), -1);
    EXPECT_NE(combo->findText("3 Pump - ??"), -1);
    EXPECT_TRUE(dialog.settings().showAll);
    // With showAll on, the dialog reports every listed id, although the settings passed in had
    // none selected.
    EXPECT_EQ(dialog.settings().selectedAlerts, std::set<int>({ 11, 12, 13 }));

    AlertDisplaySettings some;
    some.showAll = false;
    some.selectedAlerts = { 12, 99 }; // 99 is no longer listed
    DiaSetupAlertWidget second(some, alerts, names);
    EXPECT_TRUE(second.findChild<QWidget *>("cmbAlerts")->isEnabled());
    EXPECT_FALSE(second.settings().showAll);
    // An id that has left the list cannot be ticked, so accepting the dialog drops 99 from the
    // selection.
    EXPECT_EQ(second.settings().selectedAlerts, std::set<int>({ 12 }));
}

TEST(DiaSetupAlertWidget, WithoutAListOnlyTheCommandsAreOffered)
{
    DiaSetupAlertWidget dialog(AlertDisplaySettings(), {}, {});
    auto *combo = dialog.findChild<Tvl::Widgets::QCheckComboBox *>("cmbAlerts");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3); // two commands and their separator
    // The click moves the choice away from showing all, and that is what enables the combo.
    dialog.findChild<QRadioButton *>("rbShowSelected")->click();
    EXPECT_TRUE(combo->isEnabled());
    EXPECT_FALSE(dialog.settings().showAll);
    EXPECT_TRUE(dialog.settings().selectedAlerts.empty());
}

TEST(AlertWidget, TheFactoryMakesItAndItShowsTheWorkersPicture)
{
    std::unique_ptr<Display::OrvixWidgetBase> made(Display::createDisplayWidget(106));
    ASSERT_NE(dynamic_cast<AlertWidget *>(made.get()), nullptr);
    EXPECT_EQ(made->windowTitle(), "Alert Display");

    AlertWidget display;
    const GuiMessage asked = display.createRequest();
    // Points into the content owned by the message, so the message has to stay in scope while it
    // is read.
    const auto *r = dynamic_cast<const AlertContentRequest *>(asked.content.get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->size, display.size());
    EXPECT_EQ(r->lineHeight, display.fontMetrics().height());
    EXPECT_EQ(r->backgroundColor, QColor(Qt::white));

    auto reply = std::make_shared<AlertContentReply>();
    reply->image = QImage(40, 30, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels until it is filled.
    reply->image.fill(Qt::red);
    display.onOwnContent(GuiMessage { reply });
    ASSERT_FALSE(display.pictureLabel()->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(display.pictureLabel()->pixmap(Qt::ReturnByValue).size(), QSize(40, 30));

    auto list = std::make_shared<AlertContentSettings>();
    list->status.entries = { entry(4, 0, 1.0) };
    // The same slot takes pictures and lists and goes by the type of the content. This one updates
    // the alert list that the setup dialog needs.
    display.onOwnContent(GuiMessage { list });
    EXPECT_EQ(display.alertList().size(), 1);
    bool hasSetup = false;
    for (QAction *action : display.contextMenu()->actions())
        hasSetup = hasSetup || action->text() == "Setup Display...";
    EXPECT_TRUE(hasSetup);
}
