#include "surveyconfig/DredgeStatusTranslation.h"

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;

namespace {

DredgeStatusTranslation defaults()
{
    DredgeStatusTranslation translation;
    translation.resetToDefaults();
    return translation;
}

TEST(DredgeStatusTranslationTest, StatusTextsAndDischarge)
{
    EXPECT_EQ(dredgeStatusToString(8), QStringLiteral("????"));
    EXPECT_EQ(dredgeStatusToString(-1), QStringLiteral("????"));
    const bool discharging[] = { false, false, false, false, true, false, true, true, false };
    for (int code = 0; code <= 8; ++code)
        EXPECT_EQ(isDischargeStatus(code), discharging[code]) << code;
}

TEST(DredgeStatusTranslationTest, DefaultsTranslateInputs)
{
    const DredgeStatusTranslation translation = defaults();
    EXPECT_EQ(translation.getStatusForInput(3), 3);
    EXPECT_EQ(translation.getStatusForInput(0), 0);
    EXPECT_EQ(translation.getLabelForInput(9), QStringLiteral("Unknown"));
    EXPECT_EQ(translation.getLabelForInput(6), QStringLiteral("Rainbowing"));
    EXPECT_TRUE(translation.isDredging(2));
    EXPECT_FALSE(translation.isDredging(3));
    EXPECT_FALSE(translation.isDredging(9));
    EXPECT_EQ(translation.findEntry(0), nullptr);
}

TEST(DredgeStatusTranslationTest, SetEntryOverwritesTheInput)
{
    DredgeStatusTranslation translation;
    translation.setEntry(101, 2, QStringLiteral("Suction"));
    translation.setEntry(101, 4, QStringLiteral("Dump"));
    ASSERT_EQ(translation.entries.size(), 1u);
    const DredgeStatusEntry *entry = translation.findEntry(101);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->status, 4);
    EXPECT_EQ(entry->label, QStringLiteral("Dump"));
    EXPECT_EQ(translation.findEntryByStatus(2), nullptr);
}

TEST(DredgeStatusTranslationTest, LabelForStatusTakesTheLowestInput)
{
    DredgeStatusTranslation translation;
    translation.unknownLabel = QStringLiteral("?");
    translation.setEntry(9, 4, QStringLiteral("B"));
    translation.setEntry(5, 4, QStringLiteral("A"));
    EXPECT_EQ(translation.getLabelForStatus(4), QStringLiteral("A"));
    EXPECT_EQ(translation.getLabelForStatus(6), QStringLiteral("?"));
    EXPECT_FALSE(translation.hasStatus(6));
    ASSERT_NE(translation.findEntryByStatus(4), nullptr);
    EXPECT_EQ(translation.findEntryByStatus(4)->inputValue, 5);
}

TEST(DredgeStatusTranslationTest, XmlStringRoundTrip)
{
    DredgeStatusTranslation written;
    written.unknownLabel = QStringLiteral("None");
    written.setEntry(12, 6, QStringLiteral("Rainbow"));
    const QString text = written.toXmlString();
    EXPECT_FALSE(text.startsWith(QStringLiteral("<?xml")));
    EXPECT_FALSE(text.contains(QLatin1Char('\n')));

    DredgeStatusTranslation read;
    ASSERT_TRUE(read.fromXmlString(text));
    EXPECT_EQ(read, written);
    EXPECT_EQ(read.getStatusForInput(12), 6);
    EXPECT_EQ(read.getLabelForInput(12), QStringLiteral("Rainbow"));
}

TEST(DredgeStatusTranslationTest, DefaultsWrittenAndReadBack)
{
    DredgeStatusTranslation read;
    ASSERT_TRUE(read.fromXmlString(defaults().toXmlString()));
    EXPECT_EQ(read, defaults());
    EXPECT_EQ(read.entries.size(), 7u);
}

TEST(DredgeStatusTranslationTest, WithoutEntriesTheStringLeavesItAsItWas)
{
    const QString text = QStringLiteral(
        "<DredgeStatusTranslation><UnknownLabel>Nothing</UnknownLabel></DredgeStatusTranslation>");
    DredgeStatusTranslation translation = defaults();
    EXPECT_FALSE(translation.fromXmlString(text));
    EXPECT_EQ(translation, defaults());
}

TEST(DredgeStatusTranslationTest, FromStringOfAnotherElementFails)
{
    DredgeStatusTranslation translation = defaults();
    EXPECT_FALSE(
        translation.fromXmlString(QStringLiteral("<Other><DredgeStatusEntry "
                                                 "InputValue=\"1\" Status=\"2\"/></Other>")));
    EXPECT_EQ(translation, defaults());
    EXPECT_FALSE(translation.fromXmlString(QString()));
}

TEST(DredgeStatusTranslationTest, SameInputTwiceKeepsTheLater)
{
    DredgeStatusTranslation translation;
    ASSERT_TRUE(translation.fromXmlString(QStringLiteral(
        "<DredgeStatusTranslation><DredgeStatusEntry InputValue=\"7\" Status=\"1\" Label=\"a\"/>"
        "<DredgeStatusEntry InputValue=\"7\" Status=\"3\" "
        "Label=\"b\"/></DredgeStatusTranslation>")));
    ASSERT_EQ(translation.entries.size(), 1u);
    EXPECT_EQ(translation.getStatusForInput(7), 3);
    EXPECT_EQ(translation.getLabelForInput(7), QStringLiteral("b"));
    EXPECT_EQ(translation.unknownLabel, QString());
}

} // namespace
