/*
 * Runs the graph display from a survey configuration through incoming messages to curves,
 * statistics table and saved settings. A fake data object supplies four items whose values are
 * multiples of one number, so each curve has a predictable value. The fixture initialises the
 * widget directly and the tests hand it message batches, while a subclass stands in for the modal
 * set-up dialog. The distance unit test starts a worker instead and changes the formatting control
 * shared by the whole process, so it puts the earlier set-up back.
 */
#include "displays/graph/GraphWidget.h"

#include "acquisition/formatting/Control.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/IData.h"
#include "data/ItemValue.h"
#include "display/DisplayTypes.h"
#include "displays/graph/ChartTableWidget.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "testing/WidgetScreenshot.h"
#include "view/TvlProfilePlot.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QMenu>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Display;
using Tvl::OrvixShared::OrvixMessage;

namespace {

// Used both as the system id in the configuration and in the ids of the fake data; the two have to
// agree for the messages to reach the curves.
constexpr qint32 motionId = 2;

// Values of the motion sensor's four items at one time; the kind is the test's choice.
class FakeMotionData : public Tvl::Data::IData
{
public:
    FakeMotionData(qint32 kind, double time, double value, qint32 unitCode = 0)
        : m_kind(kind)
        , m_time(time)
        , m_value(value)
        , m_unitCode(unitCode)
    { }
    qint32 getKind() const override { return m_kind; }
    double getTime() const override { return m_time; }
    void clear() override { }
    bool getItemIds(std::vector<Tvl::Data::ItemId> &ids) const override
    {
        ids.clear();
        for (int type = 1; type <= 4; ++type) {
            Tvl::Data::ItemId id;
            // Gives 20001 to 20004 for motionId 2, one id per item type.
            id.firstId = motionId * 10000 + type;
            id.dataKind = 1;
            id.itemType = type;
            ids.push_back(id);
        }
        return true;
    }
    bool getItemValue(const Tvl::Data::ItemId &id, Tvl::Data::ItemValue &value) const override
    {
        // Scales by the item type, so with value 2.0 the four items read 2, 4, 6 and 8 and a
        // mix-up of curves shows in the numbers.
        Tvl::Data::fillItemValue(id, m_unitCode, m_value * id.itemType, value);
        return true;
    }

private:
    qint32 m_kind;
    double m_time;
    double m_value;
    qint32 m_unitCode;
};

// The default kind 503 is one the graph takes up; pass another kind to test the filter.
OrvixMessage motionMessage(double time, double value, qint32 kind = 503)
{
    return OrvixMessage(0, std::make_shared<FakeMotionData>(kind, time, value));
}

Tvl::SurveyConfig::SurveyConfiguration motionConfiguration()
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    SystemMotion motion;
    motion.setId(motionId);
    motion.setName(QStringLiteral("MRU"));
    // The list gets a clone, because motion itself is a local that ends with this function.
    vehicle.getSystems().append(motion.clone());
    config.vehicles.append(vehicle);
    return config;
}

// Answers the set-up dialog with prepared settings.
class AnsweredGraph : public GraphWidget
{
public:
    bool answer = false;
    sGraphSettings answered;
    sGraphSettings offered;

protected:
    bool editSettings(sGraphSettings &settings) override
    {
        // Recorded before the answer overwrites it, so offered shows what the display passed in.
        // With answer false the settings go back unchanged, as on Cancel.
        offered = settings;
        if (answer)
            settings = answered;
        return answer;
    }
};

class GraphWidgetTest : public testing::Test
{
protected:
    void start(GraphWidget &w, const Tvl::SurveyConfig::SurveyConfiguration &config,
        const QVariantMap &settings = {})
    {
        // An empty map sets the first field to true, which gives a new display with its default
        // selection; a filled map restores the saved one.
        w.initialise(DisplayInit { settings.isEmpty(), config, globals, settings });
    }
    // Looks the key up among the items the widget offers, so call it after start(). Returns an
    // empty string if no item has that type.
    QString key(const GraphWidget &w, int type)
    {
        for (const auto &item : w.rawDataItems()) {
            if (item.itemType == type)
                return QString::fromLatin1(item.typedKey());
        }
        return QString();
    }
    Tvl::OrvixShared::GlobalSettings globals;
};

} // namespace

TEST_F(GraphWidgetTest, NewDisplayGraphsItemTypesOneTwoAndFour)
{
    AnsweredGraph w;
    EXPECT_EQ(w.displayType(), 103);
    EXPECT_EQ(w.displayName(), QStringLiteral("GraphWidget"));
    start(w, motionConfiguration());
    // Fatal on purpose: the lines below index the list, and a shorter one would be read past its
    // end.
    ASSERT_EQ(w.selectedItems().size(), 3u);
    EXPECT_EQ(w.selectedItems()[0].itemType, 1);
    EXPECT_EQ(w.selectedItems()[1].itemType, 2);
    EXPECT_EQ(w.selectedItems()[2].itemType, 4);
    ASSERT_EQ(w.chart()->graphCount(), 3);
    EXPECT_EQ(w.chart()->curve(0)->pen().color(), QColor(Qt::red));
    EXPECT_EQ(w.chart()->curve(1)->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(w.chart()->curve(2)->pen().color(), QColor(Qt::darkGreen));
    EXPECT_EQ(w.chart()->table()->rowCount(), 3);

    // A configuration without systems offers no items, so the default selection stays empty and no
    // curve is made.
    AnsweredGraph empty;
    start(empty, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(empty.chart()->graphCount(), 0);
}

TEST_F(GraphWidgetTest, OnlyGraphedKindsAddPoints)
{
    AnsweredGraph w;
    start(w, motionConfiguration());
    // Kind 102 is not graphed, so the same values that count in the next batch leave the curve
    // empty here.
    w.onDefaultContent({ motionMessage(1000.0, 1.0, 102) });
    EXPECT_EQ(w.chart()->curve(0)->data()->size(), 0);
    w.onDefaultContent({ motionMessage(1000.0, 1.0), motionMessage(1001.0, 2.0, 104) });
    EXPECT_EQ(w.chart()->curve(0)->data()->size(), 2);
    // Item type 4 gives 4 x the value.
    EXPECT_EQ((w.chart()->curve(2)->data()->constEnd() - 1)->value, 8.0);
    // The axis ends at the time of the latest sample, 1001.0.
    EXPECT_EQ(w.chart()->plot()->xAxis->range().upper, 1001.0);
}

TEST_F(GraphWidgetTest, SavedItemsComeBackInOrder)
{
    AnsweredGraph first;
    start(first, motionConfiguration());
    QVariantMap map;
    map[QStringLiteral("SelItemCount")] = 2;
    for (int n = 1; n <= 2; ++n) {
        // Walks backwards: n = 1 takes index 3 (type 4) and n = 2 takes index 2 (type 3). The
        // saved order thus differs from the offered one, and a restore that merely filtered the
        // offered items would fail.
        const auto &item = first.rawDataItems()[size_t(4 - n)];
        map[QStringLiteral("Item%1type").arg(n)] = item.itemType;
        map[QStringLiteral("Item%1description").arg(n)] = item.name;
        map[QStringLiteral("Item%1id").arg(n)] = QString::fromLatin1(item.key());
    }
    // Half a range on purpose; the upper limit is left out.
    map[QStringLiteral("YAxisMin")] = -5.0;

    AnsweredGraph w;
    // Set before start(), so that the values to be kept differ from whatever a new chart has.
    w.chart()->setYAxisRange(1.0, 2.0);
    start(w, motionConfiguration(), map);
    ASSERT_EQ(w.selectedItems().size(), 2u);
    EXPECT_EQ(w.selectedItems()[0].itemType, 4);
    EXPECT_EQ(w.selectedItems()[1].itemType, 3);
    EXPECT_EQ(w.chart()->graphCount(), 2);
    // Without "YAxisMax" the range stays.
    EXPECT_EQ(w.chart()->yAxisRange(), std::make_pair(1.0, 2.0));

    QVariantMap saved = w.getSettings();
    EXPECT_EQ(saved.value(QStringLiteral("SelItemCount")).toInt(), 2);
    EXPECT_EQ(saved.value(QStringLiteral("Item1id")), map.value(QStringLiteral("Item1id")));
    // The map held no time span, so this is the default being written out.
    EXPECT_EQ(saved.value(QStringLiteral("TimeSpan")).toInt(), 100);
    // With both limits present the range is taken over, in contrast to the half range above.
    saved[QStringLiteral("YAxisMin")] = -3.0;
    saved[QStringLiteral("YAxisMax")] = 7.0;
    AnsweredGraph again;
    start(again, motionConfiguration(), saved);
    EXPECT_EQ(again.chart()->yAxisRange(), std::make_pair(-3.0, 7.0));
    EXPECT_EQ(again.selectedItems().size(), 2u);
}

TEST_F(GraphWidgetTest, DamagedItemCountReadsNoMoreThanTheMapHolds)
{
    QVariantMap map;
    // The largest 32-bit int. A reader that trusted the count would loop or allocate for two
    // billion items; the bound of 2 below is the number of entries in this map.
    map[QStringLiteral("SelItemCount")] = 2147483647;
    map[QStringLiteral("Item1id")] = QStringLiteral("not a key");
    AnsweredGraph w;
    start(w, motionConfiguration(), map);
    EXPECT_LE(w.selectedItems().size(), 2u);
    // An unreadable key matches nothing offered and gets no curve.
    EXPECT_EQ(w.chart()->graphCount(), 0);
}

TEST_F(GraphWidgetTest, SetupKeepsPointsUnlessTheSelectionChanges)
{
    AnsweredGraph w;
    start(w, motionConfiguration());
    w.onDefaultContent({ motionMessage(1000.0, 1.0) });
    ASSERT_EQ(w.chart()->curve(0)->data()->size(), 1);

    w.answer = true;
    w.answered = w.chart()->settings();
    // The same three types as the default selection, in the same order, so the set-up counts as
    // unchanged and the points must survive.
    w.answered.itemKeys = QStringList({ key(w, 1), key(w, 2), key(w, 4) });
    w.answered.timeSpan = 300;
    // Tracking is switched off through the action and on again through the answer. This checks
    // both directions: the dialog is offered the current state, and the action follows the
    // accepted settings.
    w.trackAction()->trigger(); // off
    w.answered.tracking = true;
    w.findChild<QAction *>(QStringLiteral("actionSetup"))->trigger();
    EXPECT_EQ(w.offered.itemKeys, w.answered.itemKeys);
    EXPECT_FALSE(w.offered.tracking);
    EXPECT_EQ(w.chart()->settings().timeSpan, 300);
    EXPECT_TRUE(w.trackAction()->isChecked());
    // The new time span alone must not cost the curve its point.
    EXPECT_EQ(w.chart()->curve(0)->data()->size(), 1);

    // The empty key, as the dialog gives for a row without an entry, is dropped, leaving one item.
    // The selection is now different, so the curve starts without points.
    w.answered.itemKeys = QStringList({ key(w, 3), QString() });
    w.findChild<QAction *>(QStringLiteral("actionSetup"))->trigger();
    ASSERT_EQ(w.selectedItems().size(), 1u);
    EXPECT_EQ(w.selectedItems()[0].itemType, 3);
    ASSERT_EQ(w.chart()->graphCount(), 1);
    EXPECT_EQ(w.chart()->curve(0)->data()->size(), 0);

    w.answer = false;
    // An empty selection that must have no effect, because the dialog now answers with Cancel.
    w.answered.itemKeys.clear();
    w.findChild<QAction *>(QStringLiteral("actionSetup"))->trigger();
    EXPECT_EQ(w.selectedItems().size(), 1u);
}

TEST_F(GraphWidgetTest, CursorTextInLocalTime)
{
    setenv("TZ", "Europe/Amsterdam", 1);
    // Makes the C library take up the new TZ value; setting the variable alone need not reach
    // local time conversions.
    tzset();
    AnsweredGraph w;
    QSignalSpy spy(&w, &OrvixWidgetBase::cursorMessage);
    // date -d @1700000000.5 +%T.%3N with TZ=Europe/Amsterdam gives 23:13:20.500.
    w.showCursorPosition(QPointF(1700000000.5, 3.14159));
    ASSERT_EQ(spy.count(), 1);
    // The zone is at UTC+1 on this date, so 22:13:20 UTC reads 23:13:20. The value is cut to two
    // decimals.
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Time: 23:13:20.500 Z: 3.14"));
}

TEST_F(GraphWidgetTest, ContextMenuOffersCopyOnlyWithStatistics)
{
    AnsweredGraph w;
    start(w, motionConfiguration());
    auto texts = [](QMenu *menu) {
        QStringList list;
        for (QAction *a : menu->actions())
            list << a->text();
        return list;
    };
    EXPECT_TRUE(
        texts(w.buildContextMenu()).contains(QStringLiteral("Copy Statistics to Clipboard")));
    sGraphSettings s = w.chart()->settings();
    // Hiding the statistics has to take the copy entry out of a menu built afterwards, so the menu
    // is built anew below.
    s.showStatistics = false;
    w.chart()->applySettings(s);
    const QStringList without = texts(w.buildContextMenu());
    EXPECT_FALSE(without.contains(QStringLiteral("Copy Statistics to Clipboard")));
    // Compares the tail of the list, so entries ahead of these four may change without breaking
    // the test.
    EXPECT_EQ(without.mid(without.size() - 4),
        QStringList({ "Setup Display...", "Zoom All", "Clear", "Track Data" }));
}

TEST_F(GraphWidgetTest, FactoryMakesTheGraph)
{
    // 103 is the number displayType() returns; the factory and the class have to keep to the same
    // one. The unique_ptr owns the result.
    std::unique_ptr<OrvixWidgetBase> w(createDisplayWidget(103));
    ASSERT_TRUE(dynamic_cast<GraphWidget *>(w.get()));
}

TEST_F(GraphWidgetTest, ScreenshotWithThreeCurves)
{
    AnsweredGraph w;
    start(w, motionConfiguration());
    std::vector<OrvixMessage> batch;
    for (int i = 0; i < 60; ++i)
        batch.push_back(motionMessage(1700000000.0 + i, std::sin(i / 8.0)));
    w.onDefaultContent(batch);
    w.findChild<QAction *>(QStringLiteral("actionZoomAll"))->trigger();
    w.resize(700, 450);
    const QImage image = Tvl::Testing::screenshot(w, QStringLiteral("graph-display"));
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(w.chart()->table()->item(0, 0)->text(), w.selectedItems()[0].name);
}

// A change of the display units redraws the plotted values, without waiting for a sample.
TEST_F(GraphWidgetTest, AChangedDistanceUnitRedrawsThePlottedValues)
{
    auto &control = Tvl::OrvixShared::ItFmt::Control::instance();
    // The control is a singleton, so a changed unit would carry over into other tests.
    const Tvl::OrvixShared::ItFmt::Setup before = control.setup();
    Tvl::OrvixShared::ItFmt::Setup metres = before;
    metres.DistanceUnit = 100;
    control.setSetup(metres);
    AnsweredGraph w;
    // Used here in place of start(), because the unit change has to reach the widget while its
    // worker runs.
    w.startWorker(motionConfiguration(), globals, QVariantMap());
    sGraphSettings shown = w.chart()->settings();
    shown.showStatistics = true;
    w.chart()->applySettings(shown);
    QApplication::processEvents();
    // Item type 4, a distance, arrives in metres: 4 x 2.5 = 10 m and 4 x 5 = 20 m.
    w.onDefaultContent({ OrvixMessage(0, std::make_shared<FakeMotionData>(503, 1000.0, 2.5, 100)),
        OrvixMessage(0, std::make_shared<FakeMotionData>(503, 1001.0, 5.0, 100)) });
    ASSERT_EQ(w.chart()->graphCount(), 3);
    const QCPCurve *distance = w.chart()->curve(2);
    ASSERT_EQ(distance->data()->size(), 2);
    // Taken while metres are set: 4 x 5 = 20. The loop below waits for the point to move away from
    // this value.
    const double latest = (distance->data()->constEnd() - 1)->value;

    Tvl::OrvixShared::ItFmt::Setup feet = metres;
    feet.DistanceUnit = 101;
    control.setSetup(feet);
    // The redraw comes through the event loop, so events are processed until the last point
    // changes. The deadline turns a missing redraw into a failed check instead of an endless loop.
    QDeadlineTimer deadline(5000);
    while ((distance->data()->constEnd() - 1)->value == latest && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Restored before the checks that follow, so a fatal failure there cannot leave feet set.
    control.setSetup(before);
    EXPECT_DOUBLE_EQ(latest, 20.0);
    // A U.S. survey foot is 1200/3937 m; the curve keeps its two points.
    const double foot = 1200.0 / 3937.0;
    ASSERT_EQ(distance->data()->size(), 2);
    EXPECT_NEAR(distance->data()->constBegin()->value, 10.0 / foot, 1e-9);
    EXPECT_NEAR((distance->data()->constEnd() - 1)->value, 20.0 / foot, 1e-9);
    // The statistics have to follow the unit as well: the mean of 10 m and 20 m is 15 m, about
    // 49.213 ft.
    const SlidingWindow::Statistics statistics = w.chart()->window(2).statistics();
    EXPECT_NEAR(statistics.mean, 15.0 / foot, 1e-9);
    EXPECT_NEAR(statistics.max, 20.0 / foot, 1e-9);
    // The table shows the new figures, to three decimals: 65.617 ft now, 20.000 m before.
    QStringList row;
    // Row 2 belongs to the third curve. Each cell needs an item, since item() returns null for an
    // empty one.
    for (int c = 0; c < w.chart()->table()->columnCount(); ++c)
        row << w.chart()->table()->item(2, c)->text();
    EXPECT_TRUE(row.contains(QStringLiteral("65.617"))) << row.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(row.contains(QStringLiteral("20.000")));
    EXPECT_TRUE(w.stopWorker(5000));
}
