#pragma once

// A test run as two ordinary accounts of one group (made for it, removed after it; skipped with
// a message where they cannot be made), in a folder the group shares, as a team's survey folder.

#include "testing/LocalAccounts.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Tvl::Testing {

class TwoAccountsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!accounts.missing().isEmpty())
            GTEST_SKIP() << accounts.skipNote().toStdString();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(accounts.makeGroupFolder(dir.path()));
    }
    // The process acts as account i until the scope of what this gives ends.
    ActingAs actingAs(int i) const { return ActingAs(accounts[i].uid, accounts.group()); }

    const LocalAccounts accounts;
    // The group's folder.
    QTemporaryDir dir;
};

} // namespace Tvl::Testing
