#include "plotting/DiaEditPlotDefinition.h"
#include "plotting/DiaExportPlot.h"
#include "plotting/PlotDefCollection.h"

#include "../../../../testing/WidgetScreenshot.h"
#include "appwidgets/DiaImportSelArea.h"
#include "testing/ModalAnswer.h"
#include "testing/RecordingPrompt.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/view/AttributeColorMaps.h"
#include "grid/view/ViewProperties.h"
#include "util/areas/TvlGeometryCollection.h"
#include "util/widgets/AppStartup.h"
#include "view/LayerKindRegistry.h"
#include "view/colormaps/ColorMapCollection.h"
#include "view/colorwidgets/WidgetColorMapSelector.h"
#include "view/widgets/GridViewPropertiesWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTabWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Tvl::Plotting;

namespace {

class DiaEditPlotDefinitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path());
        QSettings::setDefaultFormat(QSettings::IniFormat);
        PlotDef base;
        base.name = QStringLiteral("Base");
        base.boundary.set(Tvl::Math::Point3D(0, 0, 0), 100, 100, 0);
        m_definitions.append(base);
    }
    template<typename T>
    static T *child(QWidget &w, const char *name)
    {
        return w.findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir m_dir;
    PlotDefCollection m_definitions;
};

PlotDef sheet(double width, double height, double scale, double dpi)
{
    PlotDef def;
    def.name = QStringLiteral("Quay");
    def.boundary.set(Tvl::Math::Point3D(500, 800, 0), width, height, 0);
    def.scale = scale;
    def.dpi = dpi;
    return def;
}

} // namespace

TEST(DiaEditPlotDefinitionText, NumbersFromScaleAndResolutionTexts)
{
    struct Case
    {
        const char *text;
        double number;
    };
    const Case cases[] = {
        { "2,500", 2500 },
        { "2.500", 2500 },
        { "1:2500", 2500 }, // the ratio's "1:" is not part of the scale
        { "300 DPI", 300 },
        { "7500", 7500 },
        { "abc", 0 },
        { "", 0 },
    };
    for (const Case &c : cases)
        EXPECT_EQ(DiaEditPlotDefinition::numberFromText(QString::fromLatin1(c.text)), c.number) << c.text;
}

TEST_F(DiaEditPlotDefinitionTest, NewAndEditedDefinitions)
{
    DiaEditPlotDefinition editor(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(PlotDef());
    EXPECT_EQ(editor.windowTitle(), "Create New Plot Definition");
    // No boundary yet: the fields show their smallest sizes.
    EXPECT_EQ(child<QDoubleSpinBox>(editor, "spWidth")->value(), 0.1);

    PlotDef odd = sheet(1000, 500, 7500, 300);
    editor.setDefinition(odd);
    EXPECT_EQ(editor.windowTitle(), "Edit Plot Definition -  Quay");
    EXPECT_EQ(child<QComboBox>(editor, "cmbPlotScale")->currentText(), "7500");
    EXPECT_EQ(editor.definition().scale, 7500.0);
    EXPECT_EQ(editor.definition().dpi, 300.0);
    EXPECT_EQ(editor.definition().boundary.width(), 1000.0);

    editor.setDefinition(sheet(1000, 500, 1000, 120));
    // Dots per metre 4724.41: 4724.41 and 2362.2 pixels, rounded up.
    EXPECT_EQ(child<QLabel>(editor, "lbSizeHint")->text(), "Width 4725 pix, Height 2363 pix.");
}

TEST_F(DiaEditPlotDefinitionTest, ImportSelectedAreaFitsTheBoundaryAroundTheArea)
{
    // Without areas the command is not offered.
    DiaEditPlotDefinition bare(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    EXPECT_FALSE(child<QPushButton>(bare, "btnImportSelectedArea")->isEnabled());

    // A 200 x 50 m quay wall from (1000, 2000) to (1200, 2050).
    Tvl::Util::TvlGeometryCollection areas;
    Tvl::Util::GeometryEntry quay;
    quay.id = 5;
    quay.name = QStringLiteral("Quay Wall");
    for (const auto &p : { std::make_pair(1000.0, 2000.0), std::make_pair(1200.0, 2000.0),
             std::make_pair(1200.0, 2050.0), std::make_pair(1000.0, 2050.0) })
        quay.line.addPoint(Tvl::Math::Point3D(p.first, p.second, 0.0));
    areas.append(quay);
    DiaEditPlotDefinition editor(&m_definitions, &areas, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(sheet(400, 300, 1000, 300));
    QPushButton *import = child<QPushButton>(editor, "btnImportSelectedArea");
    ASSERT_TRUE(import->isEnabled());
    for (const bool landscape : { true, false }) {
        Tvl::Testing::ModalAnswer<Tvl::AppWidgets::DiaImportSelArea> chosen(
            [landscape](Tvl::AppWidgets::DiaImportSelArea &chooser) {
                (landscape ? chooser.landscapeButton() : chooser.portraitButton())
                    ->setChecked(true);
                if (chooser.selectedAreaId() == 5)
                    chooser.accept();
                else
                    chooser.reject();
            });
        import->click();
        EXPECT_EQ(chosen.answered(), 1);
        const Tvl::Math::OrientedBox2D box = editor.definition().boundary;
        EXPECT_NEAR(box.center().x, 1100.0, 1e-6);
        EXPECT_NEAR(box.center().y, 2025.0, 1e-6);
        EXPECT_NEAR(std::max(box.width(), box.length()), 200.0, 1e-6);
        EXPECT_NEAR(std::min(box.width(), box.length()), 50.0, 1e-6);
        EXPECT_EQ(box.width() > box.length(), landscape);
    }
    EXPECT_FALSE(Tvl::Testing::screenshot(editor, QStringLiteral("PlotDefinitionFromArea")).isNull());
}

TEST_F(DiaEditPlotDefinitionTest, BoundaryModesKeepTheRectangle)
{
    DiaEditPlotDefinition editor(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(sheet(400, 300, 1000, 300));
    auto *x = child<QDoubleSpinBox>(editor, "spX");
    auto *y = child<QDoubleSpinBox>(editor, "spY");
    child<QRadioButton>(editor, "rbTopLeft")->click();
    // Heading 0: the top left corner is the centre minus half the width, plus half the height.
    EXPECT_DOUBLE_EQ(x->value(), 300.0);
    EXPECT_DOUBLE_EQ(y->value(), 950.0);
    EXPECT_EQ(child<QLabel>(editor, "lbX")->text(), "Top Left X:");
    EXPECT_NEAR(editor.definition().boundary.center().x, 500.0, 1e-9);
    child<QRadioButton>(editor, "rbCenter")->click();
    EXPECT_DOUBLE_EQ(x->value(), 500.0);
    EXPECT_DOUBLE_EQ(y->value(), 800.0);
    child<QRadioButton>(editor, "rbCenter")->click();
    EXPECT_DOUBLE_EQ(x->value(), 500.0);
}

TEST_F(DiaEditPlotDefinitionTest, ChecksAtOk)
{
    DiaEditPlotDefinition editor(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(sheet(400, 300, 1000, 300));
    EXPECT_TRUE(editor.inputProblem().isEmpty());
    // 40000 pixels wide: 3386.67 m at 1:1000 and 300 dpi.
    editor.setDefinition(sheet(3386.7, 100, 1000, 300));
    EXPECT_TRUE(editor.inputProblem().startsWith("Output Image too large.")) << editor.inputProblem().toStdString();
    editor.setDefinition(sheet(400, 300, 1000, 300));
    child<QComboBox>(editor, "cmbPlotScale")->setEditText(QStringLiteral("abc"));
    EXPECT_EQ(editor.inputProblem(), "Zero Scale is not allowed, please fill in a valid scale value.");
    editor.setDefinition(sheet(400, 300, 1000, 300));
    child<QLineEdit>(editor, "edtPlotName")->setText(QString());
    EXPECT_EQ(editor.inputProblem(), "The name of the plot should be filled.");

    // Renaming an edited definition to an existing name clashes; keeping its own does not.
    editor.setDefinition(sheet(400, 300, 1000, 300));
    EXPECT_FALSE(editor.isNameClash());
    child<QLineEdit>(editor, "edtPlotName")->setText(QStringLiteral("Base"));
    EXPECT_TRUE(editor.isNameClash());
}

TEST_F(DiaEditPlotDefinitionTest, ParentCandidatesAndTheSwitch)
{
    PlotDefCollection alone;
    DiaEditPlotDefinition lonely(&alone, nullptr, Tvl::Math::OrientedBox2D(), QString());
    PlotDef withParent = sheet(400, 300, 1000, 300);
    withParent.parentName = QStringLiteral("Gone");
    lonely.setDefinition(withParent);
    EXPECT_FALSE(child<QCheckBox>(lonely, "cbLayerParent")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>(lonely, "cbLayerParent")->isChecked());

    DiaEditPlotDefinition editor(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(withParent);
    // The missing parent shows the first candidate, which is then read back.
    EXPECT_EQ(editor.definition().parentName, "Base");
    EXPECT_EQ(child<QLabel>(editor, "lbLayerHint")->text(), "<Layers Used From:Base>");
}

TEST_F(DiaEditPlotDefinitionTest, ExportDialogCreatesThroughTheEditor)
{
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", m_dir.path().toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraPlotEditorTest"));
    auto prompt = std::make_shared<Tvl::Testing::RecordingPrompt>();
    DiaExportPlot dialog(m_dir.path(), nullptr, Tvl::Math::OrientedBox2D(), nullptr, prompt);
    Tvl::Testing::ModalAnswer<DiaEditPlotDefinition> edited([](DiaEditPlotDefinition &editor) {
        EXPECT_EQ(editor.windowTitle(), "Create New Plot Definition");
        editor.findChild<QLineEdit *>("edtPlotName")->setText(QStringLiteral("Harbour"));
        editor.findChild<QDoubleSpinBox *>("spWidth")->setValue(400);
        editor.findChild<QDoubleSpinBox *>("spHeight")->setValue(300);
        editor.show();
        editor.grab().save(QDir::temp().filePath(QStringLiteral("i60_edit_plot.png")));
        editor.accept();
    });
    dialog.findChild<QToolButton *>("btnNew")->click();
    EXPECT_EQ(edited.answered(), 1);
    qputenv("HOME", home);
    const PlotDef *made = dialog.definitions().findByName("Harbour");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->pixelSize(), QSize(473, 355));
    EXPECT_TRUE(dialog.isModified());
}

// A Grid layer opens the grid page, not "<No Settings>", and the attribute and colour map
// chosen there are in the layer the plot draws from.
TEST_F(DiaEditPlotDefinitionTest, AGridLayerShowsTheGridPageWhoseChoicesReachThePlot)
{
    // The suite's settings folder, under this process's own test home, for this test alone.
    struct Names
    {
        QString organization = QCoreApplication::organizationName();
        QString application = QCoreApplication::applicationName();
        ~Names()
        {
            QCoreApplication::setOrganizationName(organization);
            QCoreApplication::setApplicationName(application);
            QStandardPaths::setTestModeEnabled(false);
        }
    } const restored;
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QCoreApplication::setApplicationName(QStringLiteral("SweldraPlotGridPageTest"));
    const QString settingsFolder = Tvl::AppUtil::appSettingsFolder(true);
    ASSERT_FALSE(settingsFolder.isEmpty());
    Tvl::View::ColorMapCollection seeded;
    const QString scales = QDir(settingsFolder).filePath(QStringLiteral("ColorScales"));
    ASSERT_GE(seeded.loadFolder(scales, true), 2);
    const QString chosenMap = seeded.names().last();

    PlotDef def = sheet(1000, 500, 1000, 120);
    Tvl::View::LayerSettings gridLayer;
    gridLayer.Type = Tvl::View::LayerKindGrid;
    gridLayer.Visible = true;
    def.layers.append(gridLayer);
    DiaEditPlotDefinition editor(&m_definitions, nullptr, Tvl::Math::OrientedBox2D(), QString());
    editor.setDefinition(def);
    auto *list = child<QListWidget>(editor, "listLayers");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    auto *stack = child<QStackedWidget>(editor, "stackedWidget");
    ASSERT_NE(stack, nullptr);
    auto *shown = qobject_cast<QScrollArea *>(stack->currentWidget());
    ASSERT_NE(shown, nullptr) << "the empty page is shown";
    auto *page = qobject_cast<Tvl::ViewLayers::GridViewPropertiesWidget *>(shown->widget());
    ASSERT_NE(page, nullptr);

    // The editor's options: difference attributes (mean minus reference is offered) and
    // the attribute row; no corrected confidence.
    auto *attributes = page->findChild<QComboBox *>(QStringLiteral("cmbAttribute"));
    ASSERT_NE(attributes, nullptr);
    EXPECT_TRUE(attributes->isVisibleTo(page));
    const int maximum = attributes->findData(int(Tvl::Grid::AttributeMaximum));
    ASSERT_GE(maximum, 0);
    attributes->setCurrentIndex(maximum);
    auto *mode = page->findChild<QComboBox *>(QStringLiteral("cmbMode"));
    ASSERT_NE(mode, nullptr);
    mode->setCurrentIndex(mode->findData(Tvl::Grid::AttributeColorMaps::ModeOneMap));
    auto *selector = page->findChild<Tvl::View::WidgetColorMapSelector *>(
        QStringLiteral("widgetBasicColorMap"));
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->setCurrentName(chosenMap));
    editor.findChild<QTabWidget *>(QStringLiteral("tabWidget"))->setCurrentIndex(1);
    Tvl::Testing::screenshot(editor, QStringLiteral("DiaEditPlotDefinitionGridPage"));

    const PlotDef edited = editor.definition();
    ASSERT_EQ(edited.layers.count(), 1);
    Tvl::Grid::ViewProperties drawn;
    drawn.fromVariantMap(edited.layers.at(0).properties);
    EXPECT_EQ(drawn.activeAttribute, int(Tvl::Grid::AttributeMaximum));
    EXPECT_EQ(drawn.colorMaps.forAttribute(drawn.activeAttribute).mapName, chosenMap);
}
