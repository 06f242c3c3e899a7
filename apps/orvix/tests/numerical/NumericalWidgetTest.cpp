#include "displays/numerical/NumericalWidget.h"

#include "acquisition/formatting/Control.h"
#include "acquisition/settings/GlobalSettings.h"
#include "data/IData.h"
#include "data/ItemValue.h"
#include "display/DisplayTypes.h"
#include "displays/numerical/DiaItemProperties.h"
#include "displays/numerical/DiaSelectItems.h"
#include "displays/numerical/DiaViewProperties.h"
#include "displays/numerical/DuoLabel.h"
#include "displays/numerical/DuoLabelGrid.h"
#include "surveyconfig/systems/SystemMotion.h"
#include "testing/WidgetScreenshot.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Display;
using Tvl::OrvixShared::OrvixMessage;

namespace {

constexpr qint32 motionId = 2;

// Parsed data of the motion sensor: one value per item type.
class FakeMotionData : public Tvl::Data::IData
{
public:
    FakeMotionData(double tag, double decoded, bool valid, int pitch)
        : m_tag(tag)
        , m_decoded(decoded)
        , m_valid(valid)
        , m_pitch(pitch)
    {
    }
    qint32 getKind() const override { return 503; }
    double getTimeTag() const override { return m_tag; }
    double getDecodedTime() const override { return m_decoded; }
    bool isValid() const override { return m_valid; }
    void clear() override { }
    bool getItemIds(std::vector<Tvl::Data::ItemId> &ids) const override
    {
        ids.clear();
        for (int type = 1; type <= 4; ++type) {
            Tvl::Data::ItemId id;
            id.firstId = motionId * 10000 + type;
            id.dataKind = 1;
            id.itemType = type;
            ids.push_back(id);
        }
        return true;
    }
    bool getItemValue(const Tvl::Data::ItemId &id, Tvl::Data::ItemValue &value) const override
    {
        value = Tvl::Data::ItemValue(id.key(), id.itemType, 0, m_pitch * id.itemType);
        return true;
    }

private:
    double m_tag;
    double m_decoded;
    bool m_valid;
    int m_pitch;
};

OrvixMessage motionMessage(double tag, double decoded, bool valid, int pitch)
{
    return OrvixMessage(0, std::make_shared<FakeMotionData>(tag, decoded, valid, pitch));
}

Tvl::SurveyConfig::SurveyConfiguration motionConfiguration(
    int syncMode = 0, const QString &name = QStringLiteral("MRU"))
{
    using namespace Tvl::SurveyConfig;
    SurveyConfiguration config;
    Vehicle vehicle;
    vehicle.setId(1);
    vehicle.setName(QStringLiteral("Ship"));
    SystemMotion motion;
    motion.setId(motionId);
    motion.setName(name);
    vehicle.getSystems().append(motion.clone());
    config.vehicles.append(vehicle);
    config.clockSettings.syncMode = syncMode;
    return config;
}

QString leftText(const NumericalWidget &w, int row, int column)
{
    DuoLabel *label = w.grid()->labelAt(row, column);
    return label ? label->leftLabel()->text() : QStringLiteral("<none>");
}

QString rightText(const NumericalWidget &w, int row, int column)
{
    DuoLabel *label = w.grid()->labelAt(row, column);
    return label ? label->rightLabel()->text() : QStringLiteral("<none>");
}

class NumericalWidgetTest : public testing::Test
{
protected:
    void start(NumericalWidget &w, const Tvl::SurveyConfig::SurveyConfiguration &config,
        const QVariantMap &settings = {})
    {
        w.initialise(DisplayInit {settings.isEmpty(), config, globals, settings});
    }
    Tvl::OrvixShared::GlobalSettings globals;
};

} // namespace

TEST_F(NumericalWidgetTest, NewDisplayWithoutRawItemsShowsTheHeaderOnly)
{
    NumericalWidget w;
    EXPECT_EQ(w.displayType(), 102);
    EXPECT_EQ(w.displayName(), QStringLiteral("NumericalWidget"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Numerical"));
    start(w, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(w.grid()->rowCount(), 1);
    ASSERT_EQ(w.grid()->columnCount(), 5);
    const char *captions[] = {"Item", "Value", "Arrival Time", "Observation Time", "Latency"};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(leftText(w, 0, c), QLatin1String(captions[c]));
        EXPECT_TRUE(w.grid()->labelAt(0, c)->rightLabel()->isHidden());
    }
}

TEST_F(NumericalWidgetTest, ValuesTimesAndLatencyOfTheNewestMessage)
{
    setenv("TZ", "Europe/Amsterdam", 1);
    NumericalWidget w;
    start(w, motionConfiguration());
    ASSERT_EQ(w.rawItems().size(), 4u);
    EXPECT_EQ(w.grid()->rowCount(), 5);
    EXPECT_EQ(rightText(w, 1, 0), QStringLiteral("MRU - Pitch"));
    for (int c = 1; c < 5; ++c)
        EXPECT_EQ(rightText(w, 1, c), QStringLiteral("---")) << c;

    // date -u -d @1700000000.123 +%T.%3N gives 22:13:20.123.
    w.onDefaultContent({motionMessage(1700000000.0, 1699999999.0, true, 5),
        motionMessage(1700000000.123, 1700000000.0, true, 7)});
    EXPECT_EQ(rightText(w, 1, 1), QStringLiteral("7"));
    EXPECT_EQ(rightText(w, 2, 1), QStringLiteral("14"));
    EXPECT_EQ(rightText(w, 1, 2), QStringLiteral("22:13:20.123"));
    EXPECT_EQ(rightText(w, 1, 3), QStringLiteral("22:13:20.000"));
    // 0.123 s is 0.12299990654 s apart in doubles, and latencies are cut to whole ms.
    EXPECT_EQ(rightText(w, 1, 4), QStringLiteral("122 ms"));
    w.onDefaultContent({motionMessage(1700000000.25, 1700000000.0, true, 7)});
    EXPECT_EQ(rightText(w, 1, 4), QStringLiteral("250 ms"));

    w.onDefaultContent({motionMessage(1700000001.5, 0.0, false, 9)});
    EXPECT_EQ(rightText(w, 1, 1), QStringLiteral("9"));
    EXPECT_EQ(rightText(w, 1, 2), QStringLiteral("22:13:21.500"));
    EXPECT_EQ(rightText(w, 1, 3), QStringLiteral("<NOT VALID>"));
    EXPECT_EQ(rightText(w, 1, 4), QStringLiteral("N/A"));
    unsetenv("TZ");
}

TEST_F(NumericalWidgetTest, SettingsRoundTripAndUnchangedConfiguration)
{
    NumericalWidget w;
    start(w, motionConfiguration());
    const QVariantMap saved = w.getSettings();
    EXPECT_EQ(saved.value(QStringLiteral("LayoutMode")).toInt(), 0);
    EXPECT_EQ(saved.value(QStringLiteral("ItemCount")).toInt(), 25);
    EXPECT_EQ(saved.value(QStringLiteral("Item6-ID")).toString(), QStringLiteral("T1O20001"));

    NumericalWidget again;
    start(again, motionConfiguration(), saved);
    EXPECT_EQ(again.getSettings(), saved);
    DuoLabel *before = again.grid()->labelAt(1, 1);
    again.onSurveyConfiguration(motionConfiguration());
    EXPECT_EQ(again.grid()->labelAt(1, 1), before);
    EXPECT_EQ(again.cells().size(), 25u);
}

TEST_F(NumericalWidgetTest, LatencyColumnLeavesWithAChangedConfigurationAndStaysAway)
{
    NumericalWidget w;
    start(w, motionConfiguration(0));
    EXPECT_EQ(w.grid()->columnCount(), 5);
    // The same items under another system name: the items change, synchronisation is off.
    w.onSurveyConfiguration(motionConfiguration(0, QStringLiteral("IMU")));
    EXPECT_EQ(w.grid()->columnCount(), 4);
    w.onSurveyConfiguration(motionConfiguration(1));
    EXPECT_EQ(w.grid()->columnCount(), 4);
    // Rebuilding the raw table brings it back.
    w.applySelectedCells(w.cells());
    EXPECT_EQ(w.grid()->columnCount(), 5);
}

TEST_F(NumericalWidgetTest, UserLayoutFromTheTableAndItemEditing)
{
    NumericalWidget w;
    start(w, motionConfiguration());
    sNumericalItem notAllowed;
    EXPECT_FALSE(w.applyItemProperties(1, 1, notAllowed));
    w.applyViewProperties(2, QFont(QStringLiteral("Sans"), 15), false);
    EXPECT_EQ(w.layoutMode(), 2);
    ASSERT_EQ(w.cells().size(), 4u);
    EXPECT_EQ(w.grid()->columnCount(), 1);
    EXPECT_EQ(leftText(w, 3, 0), QStringLiteral("MRU - Heave"));
    EXPECT_EQ(rightText(w, 3, 0), QStringLiteral("---"));
    EXPECT_EQ(w.grid()->defaultFont().pointSize(), 15);

    sNumericalItem edited = w.cells()[0];
    edited.label.text = QStringLiteral("P");
    edited.item = w.rawItems()[1];
    EXPECT_TRUE(w.applyItemProperties(0, 0, edited));
    EXPECT_FALSE(w.applyItemProperties(5, 0, edited));
    EXPECT_EQ(leftText(w, 0, 0), QStringLiteral("P"));
    w.onDefaultContent({motionMessage(1700000000.0, 1700000000.0, true, 3)});
    // Row 0 now shows roll, which is twice the pitch.
    EXPECT_EQ(rightText(w, 0, 0), QStringLiteral("6"));
    EXPECT_EQ(rightText(w, 1, 0), QStringLiteral("6"));
}

TEST_F(NumericalWidgetTest, BackgroundChangeReappliesTheCells)
{
    NumericalWidget w;
    start(w, motionConfiguration());
    Tvl::OrvixShared::GlobalSettings black;
    black.BackgroundColor = Qt::black;
    w.onGlobalSettings(black);
    EXPECT_EQ(w.grid()->backgroundColor(), QColor(Qt::black));
    EXPECT_TRUE(w.grid()->labelAt(1, 1)->rightLabel()->styleSheet().contains(
        QStringLiteral("background-color:#000000")));
}

TEST_F(NumericalWidgetTest, FactoryGivesTheNumericalDisplay)
{
    std::unique_ptr<OrvixWidgetBase> made(createDisplayWidget(102));
    EXPECT_NE(dynamic_cast<NumericalWidget *>(made.get()), nullptr);
}

TEST_F(NumericalWidgetTest, Screenshot)
{
    NumericalWidget w;
    start(w, motionConfiguration());
    w.onDefaultContent({motionMessage(1700000000.123, 1700000000.0, true, 7)});
    w.resize(640, 240);
    const QImage image = Tvl::Testing::screenshot(w, QStringLiteral("numerical-display"));
    EXPECT_FALSE(image.isNull());
}

TEST_F(NumericalWidgetTest, TheDialogsBehindTheActionsChangeTheLayout)
{
    NumericalWidget w;
    start(w, motionConfiguration());
    // Set-up: the user layout, asked for through the view properties.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DiaViewProperties *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QRadioButton *>(QStringLiteral("rbUserDefined"))->setChecked(true);
        dialog->accept();
    });
    w.findChild<QAction *>(QStringLiteral("actionSetup"))->trigger();
    ASSERT_EQ(w.layoutMode(), 2);
    ASSERT_EQ(w.cells().size(), 4u);

    // The selection offers the results too: the fix number is added as a fifth cell.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DiaSelectItems *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("treeAvailable"));
        const auto found = tree->findItems(QStringLiteral("Fix - Number"), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        found.front()->setSelected(true);
        dialog->selectItems();
        dialog->accept();
    });
    w.findChild<QAction *>(QStringLiteral("actionSelectItems"))->trigger();
    ASSERT_EQ(w.cells().size(), 5u);
    EXPECT_EQ(w.cells()[4].item.itemType, 800);
    EXPECT_EQ(w.cells()[4].row, 4);
    EXPECT_EQ(leftText(w, 4, 0), QStringLiteral("Fix - Number"));

    // Double click on a label: its properties; the label text is kept as edited.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<DiaItemProperties *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit *>(QStringLiteral("edtLabel"))->setText(QStringLiteral("Fix"));
        dialog->accept();
    });
    emit w.grid()->labelDblClicked(4, 0);
    EXPECT_EQ(leftText(w, 4, 0), QStringLiteral("Fix"));
    EXPECT_EQ(w.cells()[4].item.itemType, 800);
}

// A change of the display formatting redraws the values shown, without waiting for a sample.
TEST_F(NumericalWidgetTest, AChangedFormattingRedrawsTheShownValues)
{
    auto &control = Tvl::OrvixShared::ItFmt::Control::instance();
    const Tvl::OrvixShared::ItFmt::Setup before = control.setup();
    Tvl::OrvixShared::ItFmt::Setup twoDecimals = before;
    twoDecimals.FmtVariousPrecision = 2;
    control.setSetup(twoDecimals);
    NumericalWidget w;
    w.startWorker(motionConfiguration(), globals, QVariantMap());
    QApplication::processEvents();
    w.onDefaultContent({ motionMessage(1700000000.0, 1700000000.0, true, 7) });
    const QString shown = rightText(w, 1, 1);

    Tvl::OrvixShared::ItFmt::Setup fiveDecimals = twoDecimals;
    fiveDecimals.FmtVariousPrecision = 5;
    control.setSetup(fiveDecimals);
    QDeadlineTimer deadline(5000);
    while (rightText(w, 1, 1) == shown && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Pitch is an angle, shown in degrees.
    EXPECT_EQ(shown, QStringLiteral("7.00\u00B0"));
    EXPECT_EQ(rightText(w, 1, 1), QStringLiteral("7.00000\u00B0"));
    control.setSetup(before);
    EXPECT_TRUE(w.stopWorker(5000));
}
