/*
 * Checks when GLCollectionWrapper reads a definition file and when it announces a setup. The
 * fixture points the shared data folder at a temporary directory, so the definitions found are
 * those a test writes there, and counts the changedSetup signals. The tests then compare that
 * count and the number of types loaded after a run of setSetup calls.
 */
#include "planning/geolocators/GLCollectionWrapper.h"

#include "util/FilePaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Tvl::GL::GLCollectionWrapper;
using Tvl::GL::GLSetup;

namespace {

class GLCollectionWrapperSetupTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder setting outlives a test, so the earlier value is kept for TearDown to put
        // back.
        previous = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(dir.path());
        ASSERT_TRUE(QDir().mkpath(Tvl::GL::geoLocatorSetupPath()));
        QObject::connect(&wrapper, &GLCollectionWrapper::changedSetup, [this] { ++announced; });
    }
    void TearDown() override { Tvl::Util::setSharedAppDataFolder(previous); }

    void writeDefinition(const QString &name, const QByteArray &types)
    {
        QFile file(Tvl::GL::geoLocatorSetupPath() + "/" + name + ".csv");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Blank lines lengthen the file, as GLMetaDef refuses a header followed by a single type
        // line.
        file.write("#Tarvelin GL MetaDef,Version=1\n" + types + "\n\n\n");
    }

    QTemporaryDir dir;
    QString previous;
    GLCollectionWrapper wrapper;
    int announced = 0;
};

} // namespace

TEST_F(GLCollectionWrapperSetupTest, AnEqualSetupChangesNothing)
{
    wrapper.setSetup(GLSetup(), false);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(wrapper.getMetaDefinitions().types().empty());
}

TEST_F(GLCollectionWrapperSetupTest, TheDefinitionIsReadOnlyWhenNeeded)
{
    writeDefinition("Default", "1,Rock,,,,,,,,,,,\n2,Wreck,,,,,,,,,,,");
    // No types are loaded yet, so the file is read though the setup equals the one already held.
    wrapper.setSetup(GLSetup(), true);
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(wrapper.getMetaDefinitions().types().size(), 2u);

    // Same name with types loaded: not read again, still announced.
    writeDefinition("Default", "1,Rock,,,,,,,,,,,\n2,Wreck,,,,,,,,,,,\n3,Pipe,,,,,,,,,,,");
    wrapper.setSetup(GLSetup(), true);
    EXPECT_EQ(announced, 2);
    EXPECT_EQ(wrapper.getMetaDefinitions().types().size(), 2u);

    // A definition that does not read leaves none.
    GLSetup other;
    other.setMetaDefName("Missing");
    other.setShowPosInWgs84(true);
    wrapper.setSetup(other, false);
    EXPECT_EQ(announced, 3);
    EXPECT_TRUE(wrapper.getMetaDefinitions().types().empty());
    EXPECT_EQ(wrapper.getSetup(), other);

    // Back to a name whose file reads: all three types now.
    wrapper.setSetup(GLSetup(), false);
    EXPECT_EQ(wrapper.getMetaDefinitions().types().size(), 3u);
}
