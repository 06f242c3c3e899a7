#include "widgets/QSplitStatusBar.h"
#include "widgets/QClickableLabel.h"
#include "widgets/QProgressBarEx.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

using Tvl::Widgets::QClickableLabel;
using Tvl::Widgets::QProgressBarEx;
using Tvl::Widgets::QSplitStatusBar;

namespace {

class HookedStatusBar : public QSplitStatusBar
{
public:
    int shown = 0;
    int hidden = 0;
    bool barVisibleInHook = false;
    QProgressBarEx *bar = nullptr;

protected:
    void onProgressShown() override
    {
        ++shown;
        barVisibleInHook = bar && !bar->isHidden();
    }
    void onProgressHidden() override
    {
        ++hidden;
        barVisibleInHook = bar && !bar->isHidden();
    }
};

class ShowProgressTest : public ::testing::TestWithParam<bool>
{ };

} // namespace

INSTANTIATE_TEST_SUITE_P(Cancel, ShowProgressTest, ::testing::Bool());

TEST_P(ShowProgressTest, ResetsAndShowsBar)
{
    const bool cancellable = GetParam();
    HookedStatusBar status;
    status.addLabelFields(2);
    status.bar = status.findChild<QProgressBarEx *>();
    ASSERT_NE(status.bar, nullptr);
    EXPECT_TRUE(status.bar->isHidden());
    EXPECT_EQ(status.bar->maximum(), 100);
    status.bar->setValue(70);
    status.bar->setText("old");

    QProgressBarEx *bar = status.showProgress(cancellable);
    EXPECT_EQ(bar, status.bar);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(bar->text(), "");
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->isCancelButtonVisible(), cancellable);
    EXPECT_EQ(status.shown, 1);
    EXPECT_TRUE(status.barVisibleInHook);

    status.hideProgress();
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(status.hidden, 1);
    EXPECT_EQ(status.shown, 1);
    EXPECT_FALSE(status.barVisibleInHook);
    EXPECT_EQ(status.splitter()->count(), 2);
}

TEST(QSplitStatusBar, AddFieldFramesAndWidens)
{
    QSplitStatusBar status;
    auto *narrow = new QLabel;
    narrow->setMinimumWidth(5);
    auto *wide = new QLabel;
    wide->setMinimumWidth(80);
    auto *plain = new QWidget;
    plain->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    status.addField(narrow, 3);
    status.addField(wide, 1);
    status.addField(plain, 0);
    EXPECT_EQ(narrow->minimumWidth(), 20);
    EXPECT_EQ(wide->minimumWidth(), 80);
    EXPECT_EQ(narrow->frameShape(), QFrame::Panel);
    EXPECT_EQ(narrow->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(plain->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    EXPECT_EQ(plain->sizePolicy().verticalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(status.stretchFactors(), QList<int>({ 3, 1, 0 }));
    status.addLabelFields(QList<int>({ 2, 5 }));
    EXPECT_EQ(status.splitter()->count(), 5);
    EXPECT_EQ(status.stretchFactors(), QList<int>({ 3, 1, 0, 2, 5 }));
}

TEST(QSplitStatusBar, StateRestoresFieldSizes)
{
    QSplitStatusBar status;
    status.addLabelFields(2);
    status.resize(600, 30);
    status.show();
    status.splitter()->setSizes({ 100, 300 });
    const QList<int> saved = status.splitter()->sizes();
    const QByteArray state = status.saveState();
    EXPECT_FALSE(state.isEmpty());

    status.splitter()->setSizes({ 300, 100 });
    ASSERT_NE(status.splitter()->sizes(), saved);
    EXPECT_TRUE(status.restoreState(state));
    EXPECT_EQ(status.splitter()->sizes(), saved);
    EXPECT_FALSE(status.restoreState(QByteArray("junk")));
}

TEST(QClickableLabel, PressAndDoubleClick)
{
    QClickableLabel label("value");
    EXPECT_EQ(label.frameStyle(), 1);
    EXPECT_TRUE(label.autoFillBackground());
    std::vector<std::string> seen;
    QObject::connect(&label, &QClickableLabel::clicked, [&] { seen.push_back("clicked"); });
    QObject::connect(&label, &QClickableLabel::double_clicked, [&] { seen.push_back("double"); });
    QTest::mousePress(&label, Qt::LeftButton);
    EXPECT_EQ(seen, std::vector<std::string>({ "clicked" }));
    seen.clear();
    // A double click is a press followed by the double-click event.
    QTest::mousePress(&label, Qt::LeftButton);
    QMouseEvent twice(
        QEvent::MouseButtonDblClick, QPointF(2, 2), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&label, &twice);
    EXPECT_EQ(seen, std::vector<std::string>({ "clicked", "double" }));
}

TEST(QClickableLabel, Colours)
{
    QClickableLabel label;
    label.setBackgroundColor(Qt::green);
    label.setTextColor(Qt::blue);
    EXPECT_EQ(label.backgroundColor(), QColor(Qt::green));
    EXPECT_EQ(label.textColor(), QColor(Qt::blue));
    EXPECT_EQ(label.palette().color(QPalette::Inactive, label.backgroundRole()), QColor(Qt::green));
}
