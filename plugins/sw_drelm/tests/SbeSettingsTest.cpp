#include "SbeAppSettings.h"
#include "sSbeViewProperties.h"

#include "view/colormaps/ColorMapCollection.h"
#include "testing/ReferenceTool.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace Tvl;
using namespace Tvl::Drelm;

namespace {

// Reads a saved key with an independent INI reader; empty when absent.
QString crudini(const QString &file, const QString &section, const QString &key)
{
    QProcess process;
    process.start(QStringLiteral("crudini"), { QStringLiteral("--get"), file, section, key });
    if (!process.waitForFinished(10000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

class SbeSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("crudini")).isEmpty())
            TVL_MISSING_TOOL("crudini is not installed (scripts/install-deps.sh)");
    }
    QString path() const { return m_dir.filePath("host.ini"); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SbeSettingsTest, AnEmptyFileLoadsTheDefaultFiltersAndTheSaveHasNoLegacyKey)
{
    SbeAppSettings app;
    {
        QSettings settings(path(), QSettings::IniFormat);
        ASSERT_TRUE(app.load(settings));
    }
    ASSERT_EQ(app.filters.size(), 6u);
    for (const SbeChannelFilterSettings &f : app.filters) {
        EXPECT_TRUE(f.clipShallow && f.despikingEnabled && f.smoothingEnabled);
        EXPECT_DOUBLE_EQ(f.clipShallowMaxHeight, 0.0);
        EXPECT_EQ(f.smoothingWindow, 20);
        EXPECT_DOUBLE_EQ(f.despikeGate, 1.0);
    }
    EXPECT_TRUE(app.rawUserDefinedFolder);
    EXPECT_TRUE(app.autoSave);

    app.filters[5].smoothingWindow = 7;
    sSbeViewProperties view;
    {
        QSettings settings(path(), QSettings::IniFormat);
        app.save(settings);
        view.save(settings);
    }
    EXPECT_EQ(crudini(path(), "SbeAppSettings", "ChannelCount"), QStringLiteral("6"));
    EXPECT_EQ(crudini(path(), "SbeAppSettings", "FilterSmoothingWindow6"), QStringLiteral("7"));
    EXPECT_EQ(crudini(path(), "SbeAppSettings", "RawUserDefinedFolder"), QStringLiteral("true"));
    EXPECT_TRUE(crudini(path(), "SbeAppSettings", "RawInProjectFolder").isEmpty());
    EXPECT_EQ(crudini(path(), "SbeViewSettings", "DolMethod"), QStringLiteral("2"));
    EXPECT_EQ(crudini(path(), "SbeViewSettings", "ChannelCount"), QStringLiteral("6"));
    EXPECT_EQ(crudini(path(), "SbeViewSettings", "Channel6-Penwidth"), QStringLiteral("3"));
}

TEST_F(SbeSettingsTest, TheLegacyRawInProjectFolderKeyIsNegated)
{
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue("SbeAppSettings/RawInProjectFolder", false);
        settings.setValue("SbeAppSettings/ChannelCount", 9);
        settings.setValue("SbeAppSettings/FilterDespikeGate1", 2.5);
    }
    SbeAppSettings app;
    app.rawUserDefinedFolder = false;
    QSettings settings(path(), QSettings::IniFormat);
    app.load(settings);
    EXPECT_TRUE(app.rawUserDefinedFolder);
    EXPECT_DOUBLE_EQ(app.filters[0].despikeGate, 2.5);
    EXPECT_EQ(app.filters.size(), 6u);

    settings.setValue("SbeAppSettings/RawInProjectFolder", true);
    app.load(settings);
    EXPECT_FALSE(app.rawUserDefinedFolder);
    settings.setValue("SbeAppSettings/RawUserDefinedFolder", true);
    app.load(settings);
    EXPECT_TRUE(app.rawUserDefinedFolder);
}

TEST_F(SbeSettingsTest, AChannelWithItsShowBathyKeyReadsAbsentKeysAsZero)
{
    View::ColorMapCollection maps;
    View::ColorMap ocean;
    ocean.setName(QStringLiteral("Ocean"));
    maps.insert(ocean);
    {
        QSettings settings(path(), QSettings::IniFormat);
        settings.setValue("SbeViewSettings/Channel2-ShowBathy", true);
        settings.setValue("SbeViewSettings/Channel2-Mapping-Gradient", "Ocean");
        settings.setValue("SbeViewSettings/Channel4-ShowBathy", false);
        settings.setValue("SbeViewSettings/Channel4-Mapping-Gradient", "Gone");
        settings.setValue("SbeViewSettings/BackgroundColor", "not a colour");
        settings.setValue("SbeViewSettings/FixMarksColor", "#102030");
    }
    sSbeViewProperties view;
    view.dolMethod = 0;
    QSettings settings(path(), QSettings::IniFormat);
    ASSERT_TRUE(view.load(settings, maps));
    EXPECT_EQ(view.dolMethod, 2); // reset first
    EXPECT_FALSE(view.backgroundColor.isValid());
    EXPECT_EQ(view.fixMarksColor, QColor(0x10, 0x20, 0x30));
    const Sbe::sChannelVP &second = view.channels[1];
    EXPECT_EQ(second.penWidth, 0);
    EXPECT_FALSE(second.showTrace);
    EXPECT_FALSE(second.bathyColor.isValid());
    EXPECT_DOUBLE_EQ(second.mappingStart, 0.0);
    EXPECT_DOUBLE_EQ(second.mappingEnd, 100.0);
    EXPECT_EQ(second.mappingGradient.name(), QStringLiteral("Ocean"));
    EXPECT_EQ(view.channels[2].penWidth, 3);
    EXPECT_EQ(view.channels[2].systemId, sSbeViewProperties::noChannel);
    // A map the host no longer has: the default stays.
    EXPECT_EQ(view.channels[3].mappingGradient.name(), View::ColorMap().name());
}

TEST(SbeViewPropertiesTest, EqualityCoversThePlainFieldsAndEveryChannel)
{
    const sSbeViewProperties base;
    auto differs = [&base](auto change) {
        sSbeViewProperties other = base;
        change(other);
        return other != base;
    };
    EXPECT_EQ(base, sSbeViewProperties());
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.showGridReference = true; }));
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.maxRefSearchRange = 0.0; }));
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.geoLocMaxOfftrack = 4.0; }));
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.gridReferenceLineWidth = 3; }));
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.channels[5].penWidth = 1; }));
    EXPECT_TRUE(differs([](sSbeViewProperties &v) { v.channels.pop_back(); }));
}
