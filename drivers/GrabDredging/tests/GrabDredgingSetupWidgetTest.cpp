#include "GrabDredgingSetupWidget.h"
#include "DiaEditWLCorTable.h"
#include "widgetGrabDefinition.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/DeviceDriverSettings.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

Dredging::GrabDefinition grabNamed(const QString &name, double a = 2.0)
{
    Dredging::GrabDefinition grab;
    grab.resetToDefault();
    grab.setDescription(name);
    grab.a = a;
    return grab;
}

Tvl::SurveyConfig::Devices::sDriverSettings deviceWith(int grabs)
{
    GrabDredgingSettings settings;
    settings.frontWinchMode = 1;
    settings.backWinchMode = 2;
    for (int i = 1; i <= grabs; ++i)
        settings.grabDefinitions << grabNamed(QStringLiteral("G%1").arg(i), i);
    settings.correction.method = 1;
    settings.correction.table[5.0] = { 0.1, 0.2 };
    settings.correction.table[15.0] = { 0.3, 0.4 };
    Tvl::SurveyConfig::Devices::sDriverSettings record;
    record.detailedSettings = settings.writeToMap();
    return record;
}

class AnsweringTableDialog : public DiaEditWLCorTable
{
public:
    using DiaEditWLCorTable::DiaEditWLCorTable;
    QStringList errors;

protected:
    void showError(const QString &text) override { errors << text; }
};

const QString tooFew = QStringLiteral(
    "Correction Table should contain at least two entries! Please edit the table.");

// Puts the text into the table field and presses OK; the messages it gave.
QStringList typeAndAccept(AnsweringTableDialog &dialog, const QString &text)
{
    auto *field = dialog.findChild<QPlainTextEdit *>(QStringLiteral("teCor"));
    EXPECT_NE(field, nullptr);
    if (field == nullptr)
        return {};
    field->setPlainText(text);
    dialog.errors.clear();
    dialog.accept();
    return dialog.errors;
}

class AnsweringEditor : public widgetGrabDefinition
{
public:
    bool answer = true;

protected:
    bool askYesNo(const QString &) override { return answer; }
};

} // namespace

TEST(WireLengthCorrectionTableTest, TextLines)
{
    const struct
    {
        QString text;
        QMap<double, QPair<double, double>> table;
    } cases[] = {
        { QStringLiteral("10 0.05 0.04\n0 0.1\n"),
            { { 0.0, { 0.1, 0.0 } }, { 10.0, { 0.05, 0.04 } } } },
        { QStringLiteral("5 0.1 0.2\n5 0.3 0.4\n7 0 0"),
            { { 5.0, { 0.3, 0.4 } }, { 7.0, { 0.0, 0.0 } } } },
        { QStringLiteral("1 0,5 0\n\n2   0.5    0.25 9\n3\t0.1\t0.2"), { { 2.0, { 0.5, 0.25 } } } },
        { QStringLiteral("x 1\n4"), {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DiaEditWLCorTable::parseTable(c.text), c.table) << c.text.toStdString();
    EXPECT_EQ(DiaEditWLCorTable::tableText(cases[0].table),
        QStringLiteral("0.000 0.100 0.000\n10.000 0.050 0.040\n"));
}

TEST(WireLengthCorrectionTableTest, OkNeedsTwoEntries)
{
    WireLengthCorrectionSettings settings;
    settings.method = 2;
    AnsweringTableDialog dialog(settings);
    EXPECT_EQ(typeAndAccept(dialog, QStringLiteral("5 0.1\n5 0.2\n")), QStringList { tooFew });
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(typeAndAccept(dialog, QStringLiteral("10 0.05 0.04\n0 0.1")), QStringList());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const WireLengthCorrectionSettings edited = dialog.correctionSettings();
    EXPECT_EQ(edited.method, 2);
    EXPECT_EQ(edited.table.size(), 2);

    AnsweringTableDialog again(edited);
    EXPECT_EQ(again.findChild<QPlainTextEdit *>(QStringLiteral("teCor"))->toPlainText(),
        QStringLiteral("0.000 0.100 0.000\n10.000 0.050 0.040\n"));
}

// A comma is no decimal point and no thousands separator: "0,050" is not 50 m of wire.
TEST(WireLengthCorrectionTableTest, LinesWithACommaAreDropped)
{
    AnsweringTableDialog dialog { WireLengthCorrectionSettings() };
    EXPECT_EQ(typeAndAccept(dialog, QStringLiteral("10 0,050 0,040\n20 1,500\n0 0.1\n")),
        QStringList { tooFew });
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(typeAndAccept(
                  dialog, QStringLiteral("10 0,050 0,040\n1,500 0.1 0.2\n20 1.500 0.050\n0 0.1\n")),
        QStringList());
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const QMap<double, QPair<double, double>> expected { { 0.0, { 0.1, 0.0 } },
        { 20.0, { 1.5, 0.05 } } };
    EXPECT_EQ(dialog.correctionSettings().table, expected);
}

TEST(GrabDefinitionEditorTest, DistancesInEitherFieldAndClipboard)
{
    AnsweringEditor editor;
    editor.setDefinition(grabNamed(QStringLiteral("Mine")));
    editor.findChild<QDoubleSpinBox *>(QStringLiteral("spE"))->setValue(3.3);
    editor.findChild<QDoubleSpinBox *>(QStringLiteral("spF"))->setValue(1.8);
    editor.findChild<QDoubleSpinBox *>(QStringLiteral("spOpenAngle"))->setValue(120.0);
    const Dredging::GrabDefinition got = editor.getDefinition();
    EXPECT_DOUBLE_EQ(got.e, 1.8);
    EXPECT_DOUBLE_EQ(got.f, 3.3);
    EXPECT_DOUBLE_EQ(got.openAngleThreshold, 90.0);

    editor.findChild<QDoubleSpinBox *>(QStringLiteral("spA"))->setValue(1.234567);
    editor.copyDefinition();
    AnsweringEditor other;
    other.pasteDefinition();
    EXPECT_EQ(other.getDefinition().description(), QStringLiteral("Mine"));
    EXPECT_DOUBLE_EQ(other.getDefinition().a, 1.2346); // the field's 4 decimals
    QApplication::clipboard()->setText(QStringLiteral("not a grab"));
    other.pasteDefinition();
    EXPECT_EQ(other.getDefinition().description(), QStringLiteral("Mine"));

    other.answer = false;
    other.loadDefaultDefinition();
    EXPECT_EQ(other.getDefinition().description(), QStringLiteral("Mine"));
    other.answer = true;
    other.loadDefaultDefinition();
    EXPECT_EQ(other.getDefinition().description(), QStringLiteral("DefaultGrab"));
}

TEST(GrabDredgingSetupWidgetTest, ShapeTabsFollowTheCount)
{
    GrabDredgingSetupWidget widget;
    Tvl::SurveyConfig::Devices::sDriverSettings record = deviceWith(3);
    widget.load(1, &record, Tvl::SurveyConfig::SurveyConfiguration());
    auto *count = widget.findChild<QSpinBox *>(QStringLiteral("spShapeCount"));
    auto *tabs = widget.findChild<QTabWidget *>(QStringLiteral("tabWidgetParameters"));
    EXPECT_EQ(count->value(), 3);
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(2), QStringLiteral("Shape 3"));

    count->setValue(1);
    QCoreApplication::processEvents();
    EXPECT_EQ(tabs->count(), 1);
    count->setValue(4);
    QCoreApplication::processEvents();
    ASSERT_EQ(tabs->count(), 4);
    widget.store(&record);
    EXPECT_EQ(record.detailedSettings.value(QStringLiteral("GrabDefCount")).toInt(), 4);
    GrabDredgingSettings stored;
    stored.readFromMap(record.detailedSettings);
    ASSERT_EQ(stored.grabDefinitions.size(), 3); // the empty fourth is dropped on reading
    EXPECT_EQ(stored.grabDefinitions[2].description(), QStringLiteral("G3"));
    EXPECT_DOUBLE_EQ(stored.grabDefinitions[2].a, 3.0);
}

TEST(GrabDredgingSetupWidgetTest, TwelveDefinitionsKeepTen)
{
    GrabDredgingSetupWidget widget;
    Tvl::SurveyConfig::Devices::sDriverSettings record = deviceWith(12);
    widget.load(1, &record, Tvl::SurveyConfig::SurveyConfiguration());
    EXPECT_EQ(widget.findChild<QSpinBox *>(QStringLiteral("spShapeCount"))->value(), 10);
    EXPECT_EQ(widget.findChild<QTabWidget *>(QStringLiteral("tabWidgetParameters"))->count(), 10);
    widget.store(&record);
    GrabDredgingSettings stored;
    stored.readFromMap(record.detailedSettings);
    ASSERT_EQ(stored.grabDefinitions.size(), 10);
    EXPECT_EQ(stored.grabDefinitions[9].description(), QStringLiteral("G10"));
}

TEST(GrabDredgingSetupWidgetTest, BackSheaveTableAndPanels)
{
    Tvl::SurveyConfig::Creator creator;
    Tvl::SurveyConfig::SurveyConfiguration config
        = creator.createConfiguration(QStringLiteral("Barge"));
    config.vehicles.append(creator.createBasicVehicle(QStringLiteral("Crane")));
    config.vehicles[1].setId(77);
    const Tvl::SurveyConfig::OffsetLocationList locations = config.getAllOffsetLocations();
    ASSERT_GE(locations.size(), 2);

    GrabDredgingSetupWidget widget;
    Tvl::SurveyConfig::Devices::sDriverSettings record = deviceWith(1);
    GrabDredgingSettings settings;
    settings.readFromMap(record.detailedSettings);
    settings.frontSheaveLocation = locations[0].getId();
    settings.backSheaveLocation = locations[1].getId();
    record.detailedSettings = settings.writeToMap();
    widget.load(1, &record, config);

    auto *source = widget.findChild<QComboBox *>(QStringLiteral("cmbCalibrationSource"));
    EXPECT_EQ(source->itemText(0), QStringLiteral("<Manual Value>"));
    EXPECT_TRUE(source->itemText(1).contains(QLatin1Char('-'))); // vehicle-location
    auto *vehicles = widget.findChild<QComboBox *>(QStringLiteral("cmbGrabShellVehicle"));
    EXPECT_EQ(vehicles->itemText(0), QStringLiteral("<No Dredge Tools found>"));
    EXPECT_FALSE(vehicles->isEnabled());
    EXPECT_FALSE(
        widget.findChild<QPushButton *>(QStringLiteral("btnWireLengthCorrection"))->isEnabled());

    auto *panels
        = widget.findChild<Tvl::Widgets::QCheckComboBox *>(QStringLiteral("cmbVisibleGroupBoxes"));
    panels->setCheckedItemIdSet({});
    EXPECT_EQ(panels->summaryText(), QStringLiteral("<None Visible>"));

    widget.store(&record);
    GrabDredgingSettings stored;
    stored.readFromMap(record.detailedSettings);
    EXPECT_FALSE(stored.backSheaveUsed);
    EXPECT_EQ(stored.backSheaveLocation, stored.frontSheaveLocation);
    EXPECT_EQ(stored.backSheaveLocation, locations[0].getId());
    EXPECT_TRUE(stored.visiblePanels().isEmpty());
    EXPECT_EQ(stored.grabShellVehicleId, 0);
    EXPECT_EQ(stored.correction.method, 1);
    EXPECT_EQ(stored.correction.table.size(), 2); // kept though not editable
    EXPECT_FALSE(record.detailedSettings.value(QStringLiteral("FrontSheaveUsed")).toBool());
}
