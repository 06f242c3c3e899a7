/*
 * Checks two things that share no state: reading one attribute of a grid cell by position, and
 * turning generator options into a QVariantMap and back. The reader tests fill layer 0 or leave it
 * empty, then ask for values at coordinates, with DBL_MAX standing for no data. The option tests
 * often compare whole maps, which covers the fields in the map without a check for each.
 */
#include "grid/Grid.h"
#include "grid/LayerCells.h"
#include "grid/tools/GridCellAttribute.h"
#include "grid/tools/ToolCellAttributeReader.h"
#include "grid/view/SoundingsGeneratorOptions.h"

#include "GridTestUtil.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace Tvl::Grid;
using Tvl::Grid::Testing::sounding;

TEST(CellAttributeReaderTest, ReadsTheCellAtAPositionOrTheLargestDouble)
{
    Grid grid;
    grid.setOrigin(64.0, 64.0, 1.0, false);
    grid.layer(0)->addValue(sounding(10.5, 20.5, 12.0));
    grid.layer(0)->addValue(sounding(10.2, 20.7, 14.0));
    ToolCellAttributeReader mean(grid, AttributeMean);
    // The position need not be that of a sounding: (10.9, 20.1) lies in the cell from (10, 20) to
    // (11, 21), as both soundings do, and (12 + 14) / 2 = 13.
    EXPECT_DOUBLE_EQ(mean.attributeAt(10.9, 20.1), 13.0);
    ToolCellAttributeReader count(grid, AttributeHitCount);
    EXPECT_DOUBLE_EQ(count.attributeAt(10.5, 20.5), 2.0);
    // A neighbouring empty cell, and a place without a partition.
    EXPECT_EQ(mean.attributeAt(11.5, 20.5), DBL_MAX);
    EXPECT_EQ(mean.attributeAt(-500.0, -500.0), DBL_MAX);
}

TEST(CellAttributeReaderTest, EmptyGridGivesNoData)
{
    Grid grid;
    ToolCellAttributeReader reader(grid, AttributeMean);
    EXPECT_EQ(reader.attributeAt(0.0, 0.0), DBL_MAX);
}

TEST(SoundingsGeneratorOptionsTest, DefaultsAndRoundTrip)
{
    SoundingsGeneratorOptions options;
    const QVariantMap defaults = options.toVariantMap();
    // The size matters beside the lookups below: an absent key converts to 0, which would still
    // pass for GridCellSize and LabelHeightMode.
    EXPECT_EQ(defaults.size(), 10);
    EXPECT_EQ(defaults.value("SelectMode").toInt(), 10);
    EXPECT_DOUBLE_EQ(defaults.value("SelectDistance").toDouble(), 5.0);
    EXPECT_EQ(defaults.value("GridCellAttribute").toInt(), 1);
    EXPECT_TRUE(defaults.value("IncludeInterpolated").toBool());
    EXPECT_DOUBLE_EQ(defaults.value("GridCellSize").toDouble(), 0.0);
    EXPECT_TRUE(defaults.value("InvertSign").toBool());
    EXPECT_EQ(defaults.value("LabelHeightMode").toInt(), 0);
    EXPECT_DOUBLE_EQ(defaults.value("LabelHeight").toDouble(), 100.0);
    EXPECT_EQ(defaults.value("LabelDecimals").toInt(), 1);
    EXPECT_EQ(defaults.value("LabelColor").value<QColor>(), QColor(Qt::black));

    SoundingsGeneratorOptions changed;
    EXPECT_TRUE(changed.fromVariantMap({ { "SelectMode", 10 }, { "LabelDecimals", 3 },
        { "LabelColor", QColor(Qt::transparent) } }));
    EXPECT_EQ(changed.labelDecimals, 3);
    EXPECT_EQ(changed.labelColor, QColor(Qt::transparent));
    EXPECT_EQ(changed.selectMode, 10);
    SoundingsGeneratorOptions copy;
    copy.fromVariantMap(changed.toVariantMap());
    EXPECT_EQ(copy.toVariantMap(), changed.toVariantMap());
}

TEST(SoundingsGeneratorOptionsTest, MapWithoutSelectModeGivesTheDefaults)
{
    SoundingsGeneratorOptions options;
    // Both fields start away from their defaults, so the comparison below fails if the old values
    // survive or if LabelDecimals 3 is taken from the refused map.
    options.labelDecimals = 4;
    options.selectMode = 2;
    EXPECT_FALSE(options.fromVariantMap({ { "LabelDecimals", 3 } }));
    EXPECT_EQ(options.toVariantMap(), SoundingsGeneratorOptions().toVariantMap());
    EXPECT_EQ(SoundingsGeneratorOptions(QVariantMap()).toVariantMap(),
        SoundingsGeneratorOptions().toVariantMap());
}

TEST(SoundingsGeneratorOptionsTest, SelectionKeysHaveNoFallbackLabelKeysHave)
{
    // Once SelectMode is present, absent SelectDistance, GridCellAttribute and InvertSign become
    // 0, 0 and false, not the defaults 5, 1 and true. IncludeInterpolated does stay true.
    const SoundingsGeneratorOptions options(QVariantMap { { "SelectMode", 1 } });
    EXPECT_EQ(options.selectMode, 1);
    EXPECT_DOUBLE_EQ(options.selectDistance, 0.0);
    EXPECT_EQ(options.gridCellAttribute, 0);
    EXPECT_DOUBLE_EQ(options.gridCellSize, 0.0);
    EXPECT_FALSE(options.invertSign);
    EXPECT_TRUE(options.includeInterpolated);
    EXPECT_EQ(options.labelHeightMode, 0);
    EXPECT_DOUBLE_EQ(options.labelHeight, 100.0);
    EXPECT_EQ(options.labelDecimals, 1);
    EXPECT_EQ(options.labelColor, QColor(Qt::black));

    SoundingsGeneratorOptions reset = options;
    reset.resetToDefaults();
    EXPECT_EQ(reset.toVariantMap(), SoundingsGeneratorOptions().toVariantMap());
}
