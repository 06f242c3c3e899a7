#include "MessageBoxCatcher.h"
#include "NamedChild.h"

#include "surveyconfig/Creator.h"
#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/systems/SystemAuxiliary.h"
#include "surveyconfig/widgets/widgetDredgeSettings.h"
#include "testing/ModalAnswer.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <cmath>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

ShapeLine dredgeLine(const char *group, int view, std::vector<Tvl::Math::Point3D> points)
{
    ShapeLine line;
    line.usedForDredgeModel = true;
    line.shapeGroup = QLatin1String(group);
    line.viewPoint = view;
    for (const Tvl::Math::Point3D &point : points)
        line.vertices.addPoint(point);
    return line;
}

class DredgePage : public ::testing::Test
{
public:
    DredgePage() : config(Creator().createConfiguration(QStringLiteral("Cutter")))
    {
        Vehicle &vehicle = config.vehicles[0];
        vehicle.setType(eVehicleType::DredgeTool);
        std::vector<ShapeLine> &lines = vehicle.getShape().lines();
        lines.clear();
        for (const char *group : { "Ripper", "Bucket", "Cutter" })
            lines.push_back(dredgeLine(group, ShapeViewTop, { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 } }));
        auto aux = std::make_shared<SystemAuxiliary>();
        aux->setId(80);
        aux->setName(QStringLiteral("Dredge PC"));
        aux->setState(1);
        const int generic = 23;
        for (const char *name : { "Status", "Switch", "Volume", "Speed" }) {
            const int at = aux->addObservation(generic, QLatin1String(name), 0, 0, 0);
            aux->getObservations()[at].setId(800 + at + 1);
        }
        vehicle.getSystems().append(aux);
        config.syncDredgeSettings();
    }
    DredgeSettings *item() { return &config.dredgeSettings.at(0); }
    void load()
    {
        page = std::make_unique<widgetDredgeSettings>(&config, 0xD8, nullptr);
        page->setItem(item());
        page->show();
    }
    DredgeSettings stored()
    {
        DredgeSettings copy = *item();
        page->storeItem(&copy);
        return copy;
    }
    template <typename T>
    T *child(const char *name)
    {
        return namedChild<T>(page.get(), name);
    }
    void choose(const char *combo, const char *text)
    {
        auto *box = child<QComboBox>(combo);
        const int index = box->findText(QLatin1String(text));
        ASSERT_GE(index, 0) << text;
        box->setCurrentIndex(index);
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetDredgeSettings> page;
};

} // namespace

TEST_F(DredgePage, ShapeGroupsAreNumberedInNameOrder)
{
    ASSERT_EQ(config.dredgeSettings.size(), 1u);
    item()->ModelShapeGroup = QStringLiteral("Cutter");
    load();
    auto *groups = child<QComboBox>("cmbShapeSelection");
    ASSERT_EQ(groups->count(), 3);
    EXPECT_EQ(groups->itemText(0), "1. Bucket");
    EXPECT_EQ(groups->itemText(1), "2. Cutter");
    EXPECT_EQ(groups->itemText(2), "3. Ripper");
    EXPECT_EQ(groups->currentText(), "2. Cutter");

    std::vector<ShapeLine> &lines = config.vehicles[0].getShape().lines();
    lines.resize(1);
    load();
    EXPECT_EQ(groups = child<QComboBox>("cmbShapeSelection"), groups);
    ASSERT_EQ(groups->count(), 1);
    EXPECT_EQ(groups->itemText(0), "Ripper");
}

TEST_F(DredgePage, UntouchedSettingsComeBackNamedForTheVehicle)
{
    DredgeSettings &settings = *item();
    settings.ModelMode = 1;
    settings.DumpSwitchObservationID = 802; // not of a digging role, kept while untouched
    settings.StatusObservationID = 999; // no longer there
    settings.ModelShapeGroup = QStringLiteral("Gone");
    settings.BackFillLength = 2.345678;
    settings.MaxUpdateRate = 7;
    config.vehicles[0].setName(QStringLiteral("Big Cutter"));
    load();
    const DredgeSettings result = stored();
    DredgeSettings expected = settings;
    expected.setVehicleName(QStringLiteral("Big Cutter"));
    EXPECT_EQ(result.getName(), "Dredging - Big Cutter");
    EXPECT_TRUE(result == expected);
    EXPECT_EQ(page->pageTitle(), "Dredging - Big Cutter");
}

TEST_F(DredgePage, DumpingRolesFollowTheChosenObservations)
{
    item()->BackFillObservationID = 801;
    item()->DigPoint = 1;
    load();
    EXPECT_TRUE(child<QComboBox>("cmbDigPoint")->isVisible());
    EXPECT_TRUE(child<QComboBox>("cmbBackFillObservation")->isVisible());
    EXPECT_FALSE(child<QComboBox>("cmbDumpSwitchObservation")->isVisible());
    choose("cmbModelType", "Dumping - Flat Shape");
    EXPECT_FALSE(child<QComboBox>("cmbDigPoint")->isVisible());
    EXPECT_FALSE(child<QComboBox>("cmbBackFillObservation")->isVisible());
    EXPECT_TRUE(child<QComboBox>("cmbDumpSwitchObservation")->isVisible());
    EXPECT_FALSE(child<QComboBox>("cmbDumpVolumeObservation")->isVisible());
    EXPECT_EQ(child<QLabel>("lbNote")->text(), "Current Role is 'Rainbowing/Spreader Dumping'.");
    choose("cmbDumpSwitchObservation", "Switch");
    EXPECT_TRUE(child<QComboBox>("cmbDumpVolumeObservation")->isVisible());
    EXPECT_EQ(child<QLabel>("lbDumpSwitchObservation")->text(), "Dump Start/Stop Switch:");
    choose("cmbDumpVolumeObservation", "Volume");
    EXPECT_EQ(child<QLabel>("lbNote")->text(), "Current Role is 'Bay Dumping'.");
    EXPECT_EQ(child<QLabel>("lbDumpSwitchObservation")->text(), "Bay Closed/Open Switch:");
    DredgeSettings result = stored();
    EXPECT_EQ(result.ModelMode, 2);
    EXPECT_EQ(result.DigPoint, 2);
    EXPECT_EQ(result.BackFillObservationID, 0);
    EXPECT_EQ(result.DumpSwitchObservationID, 802);
    EXPECT_EQ(result.DumpVolumeObservationID, 803);
    choose("cmbDumpSwitchObservation", "<Not Used>");
    EXPECT_FALSE(child<QComboBox>("cmbDumpVolumeObservation")->isVisible());
    result = stored();
    EXPECT_EQ(result.DumpSwitchObservationID, 0);
    EXPECT_EQ(result.DumpVolumeObservationID, 0);
}

TEST_F(DredgePage, ShapeSelectionAndStatusObservations)
{
    load();
    EXPECT_FALSE(child<QToolButton>("btnStatusTranslate")->isEnabled());
    choose("cmbDredgeStatus", "Status");
    EXPECT_TRUE(child<QToolButton>("btnStatusTranslate")->isEnabled());
    choose("cmbShapeSelObservation", "Speed");
    EXPECT_FALSE(child<QComboBox>("cmbShapeSelection")->isEnabled());
    EXPECT_EQ(child<QLabel>("lbshapeSel")->text(), "Shape Selection[AUTO]:");
    const DredgeSettings result = stored();
    EXPECT_EQ(result.StatusObservationID, 801);
    EXPECT_EQ(result.ShapeSelectObservationID, 804);
    EXPECT_EQ(result.ModelShapeGroup, "Bucket");
}

TEST_F(DredgePage, AModelWithoutPointsIsReported)
{
    load();
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("model.xyz"));
    MessageBoxCatcher catcher(QMessageBox::Ok);
    EXPECT_FALSE(page->exportModel(path));
    EXPECT_EQ(catcher.texts.value(0),
        "The generated model contains no points. This can happen if the defined view polylines "
        "do not overlap.");
    EXPECT_FALSE(QFile::exists(path));
}

namespace {

QStringList exportedLines(DredgePage &test, widgetDredgeSettings &page, const wchar_t *epsg)
{
    test.config.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    test.config.geodeticSettings.definition = epsg;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("model.xyz"));
    MessageBoxCatcher catcher(QMessageBox::Ok);
    EXPECT_TRUE(page.exportModel(path));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(catcher.texts.value(0),
        QStringLiteral("Model points (%1) exported to file.\nPress Open to view file in Windows "
                       "Explorer.")
            .arg(lines.size()));
    return lines;
}

// A 1 m box seen from the top, aft and starboard as the tool's model.
void useBox(DredgePage &test)
{
    std::vector<ShapeLine> &lines = test.config.vehicles[0].getShape().lines();
    lines.clear();
    const std::vector<Tvl::Math::Point3D> top = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 1, 0 }, { 0, 1, 0 }, { 0, 0, 0 } };
    const std::vector<Tvl::Math::Point3D> aft = { { 0, 0, 0 }, { 0, 1, 0 }, { 0, 1, 1 }, { 0, 0, 1 }, { 0, 0, 0 } };
    const std::vector<Tvl::Math::Point3D> side = { { 0, 0, 0 }, { 1, 0, 0 }, { 1, 0, 1 }, { 0, 0, 1 }, { 0, 0, 0 } };
    lines.push_back(dredgeLine("Box", ShapeViewTop, top));
    lines.push_back(dredgeLine("Box", ShapeViewAft, aft));
    lines.push_back(dredgeLine("Box", ShapeViewStarboard, side));
    test.item()->ModelMode = 0;
    test.item()->ModelShapeGroup = QStringLiteral("Box");
    test.load();
}

} // namespace

// Exported once in metres (UTM 31N) and once in US survey feet (EPSG 2263, 0.3048006096 m).
TEST_F(DredgePage, TheModelIsExportedInTheSurveyUnit)
{
    useBox(*this);
    const QStringList metres = exportedLines(*this, *page, L"32631");
    const QStringList feet = exportedLines(*this, *page, L"2263");
    ASSERT_FALSE(metres.isEmpty());
    ASSERT_FALSE(feet.isEmpty());
    // The model's cells follow the unit, so the points differ; their extents are the box's.
    const auto extents = [](const QStringList &points) {
        std::array<double, 3> largest { -1e9, -1e9, -1e9 };
        for (const QString &line : points) {
            const QStringList values = line.split(QLatin1Char(','));
            EXPECT_EQ(values.size(), 3) << line.toStdString();
            for (int j = 0; j < 3 && j < values.size(); ++j)
                largest[std::size_t(j)] = std::max(largest[std::size_t(j)], std::abs(values[j].toDouble()));
        }
        return largest;
    };
    const std::array<double, 3> inMetres = extents(metres);
    const std::array<double, 3> inFeet = extents(feet);
    for (int j = 0; j < 3; ++j) {
        EXPECT_NEAR(inMetres[std::size_t(j)], 1.0, 0.1) << j;
        EXPECT_NEAR(inFeet[std::size_t(j)], inMetres[std::size_t(j)] / 0.3048006096012192, 0.2) << j;
    }
}

// Through the button and the file dialog a user takes: every point ends with one CR LF.
TEST_F(DredgePage, TheExportEndsEachPointWithOneLineEnd)
{
    useBox(*this);
    config.geodeticSettings.mode = Tvl::Math::CRSDef::KindEpsg;
    config.geodeticSettings.definition = L"32631";
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("model.xyz"));
    MessageBoxCatcher catcher(QMessageBox::Ok);
    Tvl::Testing::ModalAnswer<QFileDialog> answer([&path](QFileDialog &dialog) {
        dialog.selectFile(path);
        static_cast<QDialog &>(dialog).accept();
    });
    child<QPushButton>("btnExport")->click();
    EXPECT_EQ(answer.answered(), 1);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = bytes.left(bytes.size() - 1).split('\n');
    const QRegularExpression point(QStringLiteral("^-?\\d+\\.\\d{3},-?\\d+\\.\\d{3},-?\\d+\\.\\d{3}\r$"));
    for (const QByteArray &line : lines)
        EXPECT_TRUE(point.match(QString::fromLatin1(line)).hasMatch()) << line.toStdString();
    EXPECT_EQ(bytes.count('\r'), lines.size());
    EXPECT_EQ(catcher.texts.value(0),
        QStringLiteral("Model points (%1) exported to file.\nPress Open to view file in Windows "
                       "Explorer.")
            .arg(lines.size()));
}
