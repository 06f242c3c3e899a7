#include "modules/alerts/Alert.h"

#include <gtest/gtest.h>

namespace {

TEST(AlertTest, DefinitionTexts)
{
    Tvl::SurveyConfig::AlertDef definition;
    definition.itemText = QStringLiteral("Depth below keel");
    definition.dataId = QStringLiteral("T120045");
    const Alert alert(definition);
    EXPECT_EQ(alert.definitionName(), QStringLiteral("Depth below keel"));
    EXPECT_EQ(alert.definitionDataId(), QStringLiteral("T120045"));
    EXPECT_TRUE(Alert().definitionName().isEmpty());
}

} // namespace
