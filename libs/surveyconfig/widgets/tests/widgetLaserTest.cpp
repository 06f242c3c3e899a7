#include "MessageBoxCatcher.h"
#include "SystemPageFixture.h"

#include "surveyconfig/widgets/widgetLaser.h"
#include "surveyconfig/widgets/widgetMultibeam.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QHeaderView>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

LaserBeamCorrection correction(int beamId, double beamAngle, double tilt, double range)
{
    LaserBeamCorrection entry;
    entry.beamId = beamId;
    entry.beamAngleCor = beamAngle;
    entry.tiltAngleCor = tilt;
    entry.rangeCor = range;
    return entry;
}

class LaserPage : public SystemPageFixture<widgetLaser, SystemLaser>
{
protected:
    LaserPage()
    {
        addSystem(50, QStringLiteral("Scanner"), 0.25);
        QApplication::clipboard()->clear();
    }
    void setCorrections(int mode, std::initializer_list<LaserBeamCorrection> entries)
    {
        LaserBeamCorrections &corrections = system->getBeamCorrections();
        corrections.mode = mode;
        corrections.correctionEnabled = mode != 0;
        corrections.entries.clear();
        for (const LaserBeamCorrection &entry : entries)
            corrections.setEntry(entry);
    }
    void chooseMode(int mode)
    {
        auto *combo = child<QComboBox>("cmbCorrectionMode");
        combo->setCurrentIndex(combo->findData(mode));
    }
    QTableWidget *table() { return child<QTableWidget>("tableCorrections"); }
    QStringList row(int r)
    {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << table()->item(r, c)->text();
        return texts;
    }
};

TEST_F(LaserPage, UntouchedValuesComeBackExactly)
{
    system->setMounting(1.234567, -2.5, 359.995);
    system->setOffsetId(99);
    system->setLatency(0.012345);
    // A single correction of more decimals than the boxes show, and a table.
    for (int mode : { 1, 2, 3 }) {
        setCorrections(mode, { correction(1, 0.123456789, -0.00001, 0.55555), correction(4, 1.0, 2.0, 3.0) });
        load();
        const SystemLaser result = stored();
        EXPECT_TRUE(result.equals(*system)) << mode;
        EXPECT_EQ(result.getBeamCorrections(), system->getBeamCorrections()) << mode;
        EXPECT_EQ(result.getOffsetId(), 99) << mode;
    }
}

TEST_F(LaserPage, SingleCorrectionBoxesShowTheFirstEntry)
{
    load();
    for (const char *name : { "spBeamAngleCmO", "spTiltAngleCmO", "spRangeCmO" })
        EXPECT_EQ(child<QDoubleSpinBox>(name)->value(), 0.0) << name;
    EXPECT_FALSE(child<QStackedWidget>("stackedWidget")->isEnabled());
    setCorrections(1, { correction(3, 0.5, 0.25, 0.125), correction(2, 1.5, -1.25, 2.0) });
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spBeamAngleCmO")->text(), "1.5000");
    EXPECT_EQ(child<QDoubleSpinBox>("spTiltAngleCmO")->text(), "-1.2500");
    EXPECT_EQ(child<QDoubleSpinBox>("spRangeCmO")->text(), "2.0000");
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    EXPECT_TRUE(child<QStackedWidget>("stackedWidget")->isEnabled());
}

TEST_F(LaserPage, ChosenModeRewritesTheCorrections)
{
    setCorrections(2, { correction(1, 0.5, 0.25, 0.125), correction(2, 1.5, -1.25, 2.0) });
    load();
    EXPECT_EQ(table()->rowCount(), 2);
    chooseMode(0);
    SystemLaser result = stored();
    EXPECT_TRUE(result.getBeamCorrections().entries.empty());
    EXPECT_EQ(result.getBeamCorrections().mode, 0);
    EXPECT_EQ(result.getBeamCorrections().correctionEnabled, 0);

    setCorrections(2, { correction(3, 0.5, 0.25, 0.125), correction(5, 1.5, -1.25, 2.0) });
    load();
    chooseMode(1);
    result = stored();
    ASSERT_EQ(result.getBeamCorrections().entries.size(), 1u);
    EXPECT_EQ(result.getBeamCorrections().entries.begin()->first, 1);
    EXPECT_EQ(result.getBeamCorrections().mode, 1);
    EXPECT_EQ(result.getBeamCorrections().correctionEnabled, 1);
}

TEST_F(LaserPage, TableRowsHeadersAndCellEdits)
{
    setCorrections(3, { correction(2, 0.5, 0.123456789012, 0.0), correction(1, 1.25, 2.0, 3.0) });
    load();
    EXPECT_EQ(child<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    EXPECT_EQ(table()->horizontalHeaderItem(2)->text(), QStringLiteral("Tilt Angle[\u00B0]"));
    EXPECT_EQ(table()->horizontalHeaderItem(1)->text(), QStringLiteral("\u0394Beam Angle[\u00B0]"));
    EXPECT_EQ(table()->horizontalHeaderItem(3)->text(), QStringLiteral("\u0394Range[m]"));
    EXPECT_EQ(row(0), QStringList({ "1", "1.250", "2.000", "3.000" }));
    EXPECT_EQ(row(1), QStringList({ "2", "0.500", "0.123456789", "0.000" }));

    // A beam id edited to 0 becomes 1 and overwrites that entry; beam 2 stays.
    table()->item(1, 0)->setText(QStringLiteral("0"));
    EXPECT_EQ(row(0), QStringList({ "1", "0.500", "0.123456789", "0.000" }));
    EXPECT_EQ(table()->rowCount(), 2);
    // A value that is no number reads as 0; an empty cell changes nothing.
    table()->item(1, 1)->setText(QStringLiteral("abc"));
    table()->item(1, 2)->setText(QString());
    EXPECT_EQ(row(1), QStringList({ "2", "0.000", "0.123456789", "0.000" }));
    table()->item(0, 3)->setText(QStringLiteral("-4.5"));
    const SystemLaser result = stored();
    EXPECT_EQ(result.getBeamCorrections().entries.at(1).rangeCor, -4.5);
    EXPECT_EQ(result.getBeamCorrections().entries.at(1).tiltAngleCor, 0.123456789012);
    EXPECT_EQ(result.getBeamCorrections().entries.at(2).beamAngleCor, 0.0);

    setCorrections(2, {});
    load();
    EXPECT_EQ(table()->horizontalHeaderItem(2)->text(), QStringLiteral("\u0394Tilt Angle[\u00B0]"));
}

TEST_F(LaserPage, AddCloneAndRemove)
{
    setCorrections(2, {});
    load();
    auto *add = child<QToolButton>("btnAddCorrection");
    auto *clone = child<QToolButton>("btnCloneCorrection");
    auto *remove = child<QToolButton>("btnRemoveCorrection");
    EXPECT_FALSE(clone->isEnabled());
    clone->click();
    EXPECT_EQ(table()->rowCount(), 0);
    add->click();
    EXPECT_EQ(row(0), QStringList({ "1", "0.000", "0.000", "0.000" }));
    table()->item(0, 1)->setText(QStringLiteral("0.75"));
    table()->item(0, 0)->setText(QStringLiteral("7"));
    // Beam 7 took the values; beam 1 stayed. Add with beam 7 selected gives 8 with its values.
    table()->selectRow(1);
    EXPECT_EQ(row(1), QStringList({ "7", "0.750", "0.000", "0.000" }));
    add->click();
    EXPECT_EQ(table()->rowCount(), 3);
    EXPECT_EQ(row(2), QStringList({ "8", "0.750", "0.000", "0.000" }));
    EXPECT_EQ(table()->selectedItems().first()->row(), 2);
    // Removing the last row selects the new last row.
    remove->click();
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(table()->selectedItems().first()->row(), 1);
    EXPECT_EQ(stored().getBeamCorrections().entries.size(), 2u);
}

TEST_F(LaserPage, ImportFromCommaSeparatedText)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("good.csv"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("1,0.5,0.25,0.01\n0,9,9,9\n2,1.5,-0.75,0.02\n");
    file.close();
    setCorrections(2, { correction(9, 1.0, 1.0, 1.0) });
    load();
    QStringList starts;
    QString answer = good;
    page->setFileChooser([&](const QString &title, const QString &start, const QString &filter) {
        EXPECT_EQ(title, "Select a Beam Correction Table");
        EXPECT_EQ(filter, "[ID,TiltAngle,BeamAngle,Range] (*.csv)");
        starts << start;
        return answer;
    });
    MessageBoxCatcher catcher(QMessageBox::Ok);
    child<QToolButton>("btnImport")->click();
    EXPECT_EQ(catcher.texts, QStringList({ "Imported CSV File OK" }));
    // Columns: beam id, tilt, beam angle, range.
    EXPECT_EQ(row(0), QStringList({ "1", "0.250", "0.500", "0.010" }));
    EXPECT_EQ(row(1), QStringList({ "2", "-0.750", "1.500", "0.020" }));
    answer = folder.filePath(QStringLiteral("missing.csv"));
    child<QToolButton>("btnImport")->click();
    EXPECT_EQ(catcher.texts.last(), "Failed to read correction file, is the format valid?");
    EXPECT_EQ(table()->rowCount(), 2);
    EXPECT_EQ(starts, QStringList({ QString(), good }));
    answer.clear();
    child<QToolButton>("btnImport")->click();
    EXPECT_EQ(catcher.texts.size(), 2);
}

TEST_F(LaserPage, MountingAnglesTravelToTheMultibeamPage)
{
    system->setMounting(1.25, 2.5, 3.75);
    load();
    EXPECT_FALSE(child<QToolButton>("btnPasteMountingAngles")->isEnabled());
    child<QToolButton>("btnCopyMountingAngles")->click();
    EXPECT_TRUE(child<QToolButton>("btnPasteMountingAngles")->isEnabled());
    MessageBoxCatcher catcher(QMessageBox::Ok);
    child<QToolButton>("btnPasteMountingAngles")->click();
    EXPECT_EQ(catcher.texts, QStringList({ "Loaded mounting angles from clipboard." }));
    EXPECT_EQ(stored().getHead().getTxMounting(), system->getHead().getTxMounting());

    SystemMultibeam multibeam;
    widgetMultibeam target(&config, 0xD8, nullptr);
    target.setItem(&multibeam);
    target.findChild<QToolButton *>(QStringLiteral("btnPasteMountingAngles"))->click();
    SystemMultibeam result = multibeam;
    target.storeItem(&result);
    EXPECT_EQ(result.getTransducer(0).getTxMounting().pitch, 1.25);
    EXPECT_EQ(result.getTransducer(0).getTxMounting().roll, 2.5);
    EXPECT_EQ(result.getTransducer(0).getTxMounting().heading, 3.75);
}

TEST_F(LaserPage, LatencyAndAngleRanges)
{
    load();
    EXPECT_EQ(child<QDoubleSpinBox>("spLatency")->text(), "250.0");
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("spHeading")->maximum(), 359.99);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("spRoll")->maximum(), 359.999);
    EXPECT_DOUBLE_EQ(child<QDoubleSpinBox>("spPitch")->maximum(), 359.999);
}

} // namespace

namespace {

TEST_F(LaserPage, RestrictedEditorKeepsTheState)
{
    expectRestrictedEditorKeepsTheState();
}

} // namespace
