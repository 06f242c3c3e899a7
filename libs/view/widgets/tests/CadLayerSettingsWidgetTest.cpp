/*
 * Drives the CAD layer page through its child widgets, looked up by object name, and checks how a
 * property map shows on screen and what is written back. A layer goes in through readFrom, some
 * tests then click buttons, and writeTo turns the state of the boxes into a map again. The file
 * dialog is replaced by an override that hands back a prepared answer and keeps the filters it was
 * given, so browsing runs without a modal window.
 */
#include "view/widgets/CadLayerSettingsWidget.h"

#include "widgets/combos/QColorComboBox.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

using Tvl::View::LayerSettings;
using Tvl::ViewLayers::CadLayerSettingsWidget;

namespace {

// Records what the file dialog would have been given.
class TestCadPage : public CadLayerSettingsWidget
{
public:
    // An empty string here plays the part of a cancelled dialog.
    QString answer;
    QString filters;
    QString selected;

protected:
    QString askCadFile(const QString &, const QString &allFilters, const QString &selectedFilter) override
    {
        filters = allFilters;
        selected = selectedFilter;
        return answer;
    }
};

struct CadPage
{
    TestCadPage page;
    // EXPECT_NE reports a missing child by name but does not stop the test, so the null pointer
    // still reaches the caller.
    template <typename T>
    T *child(const char *name)
    {
        T *found = page.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    Tvl::Widgets::QColorComboBox *colors() { return child<Tvl::Widgets::QColorComboBox>("cmbColorCad"); }
    LayerSettings layer(const QVariantMap &properties)
    {
        LayerSettings settings;
        settings.Type = 3;
        settings.properties = properties;
        return settings;
    }
};

} // namespace

TEST(CadLayerSettingsWidget, MissingWidthAndLabelsFallBackAndOriginalColoursDisableTheBox)
{
    CadPage p;
    EXPECT_EQ(p.page.layerKind(), 3);
    EXPECT_TRUE(p.child<QRadioButton>("rbOriginalColors")->isChecked());
    EXPECT_EQ(p.child<QSpinBox>("spPenWidth")->value(), 2);
    // A stored SingleColor alone does not switch to single colour mode. The colour still survives
    // the round trip, so it is there when the user turns the mode on.
    LayerSettings layer = p.layer({ { "FileName", "/data/harbour.dxf" }, { "SingleColor", QColor(Qt::red) } });
    p.page.readFrom(layer);
    EXPECT_EQ(p.child<QSpinBox>("spPenWidth")->value(), 2);
    EXPECT_TRUE(p.child<QCheckBox>("cbShowLabels")->isChecked());
    EXPECT_TRUE(p.child<QRadioButton>("rbOriginalColors")->isChecked());
    EXPECT_FALSE(p.colors()->isEnabled());
    p.page.writeTo(layer);
    // QVariantMap keeps its keys sorted, so this list has to be in alphabetical order to compare
    // equal.
    const QStringList keys { "FileName", "PenWidth", "ShowLabels", "SingleColor", "UseSingleColor" };
    EXPECT_EQ(layer.properties.keys(), keys);
    EXPECT_EQ(layer.properties.value("PenWidth").toInt(), 2);
    EXPECT_TRUE(layer.properties.value("ShowLabels").toBool());
    EXPECT_FALSE(layer.properties.value("UseSingleColor").toBool());
    EXPECT_EQ(layer.properties.value("SingleColor").value<QColor>(), QColor(Qt::red));
    EXPECT_EQ(layer.properties.value("FileName").toString(), "/data/harbour.dxf");
}

TEST(CadLayerSettingsWidget, ColourModeButtonsSwitchTheBoxAtOnce)
{
    CadPage p;
    p.page.show();
    p.page.readFrom(p.layer({}));
    p.child<QRadioButton>("rbSingleColor")->click();
    EXPECT_TRUE(p.colors()->isEnabled());
    p.child<QRadioButton>("rbOriginalColors")->click();
    EXPECT_FALSE(p.colors()->isEnabled());
}

TEST(CadLayerSettingsWidget, PenWidthHeldToTheBox)
{
    CadPage p;
    // The spin box holds the width to 1..99: 0 is raised to 1, 150 is lowered to 99 and 5 passes
    // unchanged. Writing takes the shown value, so an out-of-range number is replaced in the
    // layer.
    for (const auto &[stored, shown] : { std::pair { 0, 1 }, std::pair { 150, 99 }, std::pair { 5, 5 } }) {
        LayerSettings layer = p.layer({ { "PenWidth", stored } });
        p.page.readFrom(layer);
        EXPECT_EQ(p.child<QSpinBox>("spPenWidth")->value(), shown) << stored;
        p.page.writeTo(layer);
        EXPECT_EQ(layer.properties.value("PenWidth").toInt(), shown) << stored;
    }
}

TEST(CadLayerSettingsWidget, BrowsePreselectsTheFilterOfTheFilesSuffix)
{
    CadPage p;
    // The suffix is in capitals while the filter pattern is lower case, so this also checks that
    // the match ignores case.
    p.page.readFrom(p.layer({ { "FileName", "/data/Harbour.DXF" } }));
    p.page.answer = "/data/quay.dgn";
    p.child<QToolButton>("butBrowseCad")->click();
    EXPECT_EQ(p.child<QLineEdit>("edtCadFile")->text(), "/data/quay.dgn");
    EXPECT_TRUE(p.page.filters.startsWith("All Files (*.*)"));
    ASSERT_TRUE(p.page.filters.contains("*.dxf"));
    EXPECT_TRUE(p.page.selected.contains("*.dxf")) << p.page.selected.toStdString();
    // Cancelling must leave the path chosen before in the field.
    p.page.answer.clear();
    p.child<QToolButton>("butBrowseCad")->click();
    EXPECT_EQ(p.child<QLineEdit>("edtCadFile")->text(), "/data/quay.dgn");

    // Without a file name there is no suffix to match, and the entry for all files is preselected.
    p.page.readFrom(p.layer({}));
    p.child<QToolButton>("butBrowseCad")->click();
    EXPECT_EQ(p.page.selected, "All Files (*.*)");

    p.page.resize(420, 200);
    p.page.show();
    const QImage image = p.page.grab().toImage();
    // The picture is written only when the environment variable names a folder; otherwise the page
    // is just rendered.
    const QByteArray dir = qgetenv("TVL_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("CadLayerSettingsWidget.png"));
}
