/*
 * Tests what a record inherits from ConfigBase: id, name, state and the answers given when a
 * subclass overrides nothing. A minimal subclass stands in for real records and supplies only the
 * constructors and reset().
 */
#include "surveyconfig/ConfigBase.h"

#include <gtest/gtest.h>

using Tvl::SurveyConfig::ConfigBase;

namespace {

// Smallest concrete record, to reach the base behaviour.
class PlainRecord : public ConfigBase
{
public:
    PlainRecord() = default;
    PlainRecord(int32_t id, const QString &name)
        : ConfigBase(id, name)
    { }
    // Assigning a new record also returns the base fields to their defaults, including the state.
    void reset() override { *this = PlainRecord(); }
};

} // namespace

TEST(ConfigBaseTest, DefaultsAndBaseOperations)
{
    PlainRecord r;
    EXPECT_TRUE(r.getName().isEmpty());
    EXPECT_EQ(r.getId(), 0);
    EXPECT_EQ(r.getState(), 1);
    EXPECT_EQ(r.getItemType(), 0);
    // The type name and the item type 0 above are the base class's own answers, for records that
    // do not override them.
    EXPECT_EQ(r.getTypeName(), "???");
    EXPECT_TRUE(r.getProperties().isEmpty());

    PlainRecord n(7, "Seven");
    EXPECT_EQ(n.getId(), 7);
    EXPECT_EQ(n.getName(), "Seven");
    EXPECT_TRUE(n.isEnabled());
}

TEST(ConfigBaseTest, OnlyStateOneIsEnabled)
{
    PlainRecord r;
    EXPECT_TRUE(r.isEnabled());
    r.setEnabled(false);
    EXPECT_FALSE(r.isEnabled());
    EXPECT_EQ(r.getState(), 0);
    // Only 1 means enabled, so another non-zero state such as 2 does not. Enabling the record
    // later replaces the 2 with 1.
    r.setState(2);
    EXPECT_FALSE(r.isEnabled());
    r.setEnabled(true);
    EXPECT_EQ(r.getState(), 1);
}

TEST(ConfigBaseTest, ResetAndCopy)
{
    PlainRecord r(12, "Twelve");
    r.setState(0);
    PlainRecord copy(r);
    EXPECT_EQ(copy.getId(), 12);
    EXPECT_EQ(copy.getName(), "Twelve");
    EXPECT_EQ(copy.getState(), 0);
    r.reset();
    EXPECT_EQ(r.getId(), 0);
    EXPECT_TRUE(r.getName().isEmpty());
    EXPECT_TRUE(r.isEnabled());
}
