#include "util/widgets/QValidatorFileName.h"
#include "util/widgets/WidgetUtils.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using Tvl::Util::QValidatorFileName;

namespace {

QValidator::State stateOf(const char *text)
{
    const QValidatorFileName validator(false);
    QString value = QString::fromLatin1(text);
    int position = value.size();
    return validator.validate(value, position);
}

} // namespace

TEST(QValidatorFileNameTest, AcceptsPortableNames)
{
    for (const char *name : { "abc", "CONSOLE", "con", "nul", "COM0", "a.b.c", "x y", "LPT1x" })
        EXPECT_EQ(stateOf(name), QValidator::Acceptable) << name;
}

TEST(QValidatorFileNameTest, RefusesReservedCharactersAndNames)
{
    for (const char *name : { "a:b", "a*b", "a?", "a<b", "a|b", "a/b", "a\\b", "a\"b", "a\tb" })
        EXPECT_EQ(stateOf(name), QValidator::Invalid) << name;
    for (const char *name : { "CON", "CON.txt", "NUL.txt", "COM1", "LPT9.log", "abc.", "abc ", "" })
        EXPECT_NE(stateOf(name), QValidator::Acceptable) << name;
}

TEST(QValidatorFileNameTest, LineEditOwnsItsValidator)
{
    QLineEdit edit;
    Tvl::Util::setFileNameValidator(&edit, true);
    const auto *validator = dynamic_cast<const QValidatorFileName *>(edit.validator());
    ASSERT_NE(validator, nullptr);
    EXPECT_EQ(validator->parent(), &edit);
    QString text = "a:b";
    int position = 3;
    EXPECT_EQ(validator->validate(text, position), QValidator::Invalid);
}
