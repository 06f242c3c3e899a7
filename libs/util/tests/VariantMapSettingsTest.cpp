#include "util/VariantMapSettings.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tvl::Util;

TEST(VariantMapSettingsTest, ValuesComeBackAsTheirBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("s.ini");
    const QVariantMap written { { "Width", 2 }, { "Name", QString::fromUtf8("Zeeland é") },
        { "On", true }, { "sub/Depth", 1.5 } };
    {
        QSettings settings(path, QSettings::IniFormat);
        settings.setValue("Other/Key", 7);
        writeVariantMapSettings("Layer", written, settings);
        EXPECT_EQ(settings.group(), "");
    }
    QSettings settings(path, QSettings::IniFormat);
    QVariantMap read { { "stale", 1 } };
    readVariantMapSettings("Layer", read, settings);
    EXPECT_EQ(settings.group(), "");
    EXPECT_EQ(read.keys(), written.keys());
    EXPECT_EQ(read.value("Width"), QVariant(QByteArray("2")));
    EXPECT_EQ(read.value("Width").toInt(), 2);
    EXPECT_EQ(read.value("Name").toString(), QString::fromUtf8("Zeeland é"));
    EXPECT_TRUE(read.value("On").toBool());
    EXPECT_EQ(read.value("sub/Depth").toDouble(), 1.5);

    readVariantMapSettings("Missing", read, settings);
    EXPECT_TRUE(read.isEmpty());
}

TEST(VariantMapSettingsTest, EmptyGroupUsesTheCurrentOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
    settings.beginGroup("Outer");
    writeVariantMapSettings("", { { "A", 1 } }, settings);
    settings.endGroup();
    EXPECT_EQ(settings.value("Outer/A"), QVariant(QByteArray("1")));
    settings.beginGroup("Outer");
    QVariantMap read;
    readVariantMapSettings("", read, settings);
    EXPECT_EQ(read.keys(), QStringList { "A" });
}
