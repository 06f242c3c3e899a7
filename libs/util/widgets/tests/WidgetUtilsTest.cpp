#include "util/widgets/WidgetUtils.h"
#include "util/widgets/PenText.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QListWidget>

#include <gtest/gtest.h>

using namespace Tvl::Util;

TEST(WidgetUtilsTest, PensSurviveTheirText)
{
    QPen pen(QColor(10, 20, 30, 40), 2.5, Qt::DashLine, Qt::RoundCap, Qt::BevelJoin);
    const QString text = penToText(pen);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(textToPen(text), pen);
    EXPECT_EQ(textToPen(""), QPen());
    EXPECT_EQ(textToPen("not base64 of a pen"), QPen());
    EXPECT_EQ(variantToPen(QVariant::fromValue(pen)), pen);
    EXPECT_EQ(variantToPen(QVariant(42)), QPen());
}

TEST(WidgetUtilsTest, PenTextsThatWouldRunOtherReadersAreRefused)
{
    // A texture brush would run the image reader on the text's bytes.
    QImage texture(4, 4, QImage::Format_RGB32);
    texture.fill(Qt::red);
    const QPen textured(QBrush(texture), 1.0);
    EXPECT_EQ(textToPen(penToText(textured)), QPen());

    // A dash count beyond the bytes left would reserve it: the text is refused. The count
    // follows the list count, the variant's type and null flag and the pen's first 102 bytes.
    QByteArray bytes = QByteArray::fromBase64(penToText(QPen(Qt::blue)).toLatin1());
    const int dashCountAt = 4 + 4 + 1 + 102;
    ASSERT_GT(bytes.size(), dashCountAt + 4);
    bytes[dashCountAt] = char(0x10);
    EXPECT_EQ(textToPen(QString::fromLatin1(bytes.toBase64())), QPen());
}

TEST(WidgetUtilsTest, SelectionKeepsItsColoursWithoutFocus)
{
    QListWidget list;
    QPalette palette = list.palette();
    palette.setColor(QPalette::Active, QPalette::Highlight, Qt::red);
    palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::yellow);
    palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::gray);
    list.setPalette(palette);
    keepSelectionColors(&list);
    EXPECT_EQ(list.palette().color(QPalette::Inactive, QPalette::Highlight), QColor(Qt::red));
    EXPECT_EQ(
        list.palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::yellow));
}

TEST(WidgetUtilsTest, ElidedLabelText)
{
    QLabel label;
    label.resize(80, 20);
    const QString text(200, QChar('w'));
    setElidedText(&label, text, Qt::ElideRight);
    EXPECT_LT(label.text().size(), text.size());
    EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
    EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 78);
    setElidedText(&label, "w", Qt::ElideRight);
    EXPECT_EQ(label.text(), "w");
}

TEST(WidgetUtilsTest, WaitCursorIsPushedAndPopped)
{
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const WaitCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
