#include "util/FilePaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The geodetics page reads and writes the machine-wide CRS lists: every test of this program
// gets a machine-wide folder of its own.
class SharedFolderEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        m_dir = std::make_unique<QTemporaryDir>();
        m_saved = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_dir->path());
    }
    void TearDown() override
    {
        Tvl::Util::setSharedAppDataFolder(m_saved);
        m_dir.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_saved;
};

const ::testing::Environment *const environment
    = ::testing::AddGlobalTestEnvironment(new SharedFolderEnvironment);

} // namespace
