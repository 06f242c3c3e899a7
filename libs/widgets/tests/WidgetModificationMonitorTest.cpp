#include "widgets/forms/WidgetModificationMonitor.h"
#include "widgets/combos/QCheckComboBox.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

namespace {

struct Form
{
    Form()
    {
        edit = new QLineEdit(&page);
        spin = new QSpinBox(&page);
        button = new QPushButton(&page);
        checks = new QCheckComboBox(&page);
        checks->addItem("a", 1);
        checks->addItem("b", 2);
        enable = new QPushButton(&page);
        enable->setEnabled(false);
    }
    QWidget page;
    QLineEdit *edit;
    QSpinBox *spin;
    QPushButton *button;
    QCheckComboBox *checks;
    QPushButton *enable;
};

struct Reports
{
    explicit Reports(WidgetModificationMonitor &monitor)
    {
        QObject::connect(&monitor, &WidgetModificationMonitor::OnWidgetModified,
            [this](QWidget *w) { widgets.push_back(w); });
    }
    std::vector<QWidget *> widgets;
};

} // namespace

TEST(WidgetModificationMonitor, UserEditsReportProgramChangesDoNot)
{
    Form form;
    WidgetModificationMonitor monitor(&form.page);
    monitor.setEnableWidget(form.enable);
    Reports reports(monitor);
    form.edit->setText("from code");
    form.spin->setValue(4);
    EXPECT_TRUE(reports.widgets.empty());
    EXPECT_FALSE(form.enable->isEnabled());
    emit form.edit->textEdited("typed");
    ASSERT_EQ(reports.widgets.size(), 1u);
    EXPECT_EQ(reports.widgets[0], form.edit);
    EXPECT_TRUE(form.enable->isEnabled());
    // The check combo box reports without focus, but not when set from code.
    form.checks->setItemCheckState(0, Qt::Checked);
    EXPECT_EQ(reports.widgets.size(), 2u);
    form.checks->setCheckedItemIdSet({ 2 });
    EXPECT_EQ(reports.widgets.size(), 2u);
    monitor.notifyModified();
    EXPECT_EQ(reports.widgets.back(), &form.page);
}

TEST(WidgetModificationMonitor, ButtonsExclusionsAndSuspension)
{
    Form form;
    WidgetModificationMonitor plain(&form.page);
    WidgetModificationMonitor withButtons(&form.page, true);
    Reports plainReports(plain);
    Reports buttonReports(withButtons);
    emit form.button->pressed();
    EXPECT_TRUE(plainReports.widgets.empty());
    ASSERT_EQ(buttonReports.widgets.size(), 1u);
    EXPECT_EQ(buttonReports.widgets[0], form.button);
    plain.addExcludedWidget(form.edit);
    emit form.edit->textEdited("x");
    EXPECT_TRUE(plainReports.widgets.empty());
    ASSERT_EQ(buttonReports.widgets.size(), 2u);
    withButtons.setSuspended(true);
    emit form.edit->textEdited("y");
    EXPECT_EQ(buttonReports.widgets.size(), 2u);
    // Controls created after registering are not seen.
    auto *late = new QLineEdit(&form.page);
    withButtons.setSuspended(false);
    emit late->textEdited("z");
    EXPECT_EQ(buttonReports.widgets.size(), 2u);
}

TEST(WidgetModificationMonitor, DelayedReportNamesTheLastControl)
{
    Form form;
    auto *second = new QLineEdit(&form.page);
    WidgetModificationMonitor monitor;
    monitor.addWidget(&form.page);
    monitor.delayMs = 250;
    Reports reports(monitor);
    QTimer *timer = monitor.delayTimer();
    QLineEdit *sources[] = { form.edit, second, form.edit };
    for (QLineEdit *source : sources) {
        emit source->textEdited("t");
        // Each change restarts the full delay.
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 250);
        EXPECT_GT(timer->remainingTime(), 150);
        EXPECT_TRUE(reports.widgets.empty());
    }
    QDeadlineTimer deadline(5000);
    while (reports.widgets.empty() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(reports.widgets.size(), 1u);
    EXPECT_EQ(reports.widgets[0], form.edit);

    // Suspending drops a pending report.
    emit second->textEdited("u");
    monitor.setSuspended(true);
    EXPECT_FALSE(timer->isActive());
    monitor.setSuspended(false);
    QTest::qWait(0);
    EXPECT_EQ(reports.widgets.size(), 1u);
}

TEST(WidgetModificationMonitor, SpinBoxesCountOnlyWithFocus)
{
    Form form;
    WidgetModificationMonitor monitor(&form.page);
    Reports reports(monitor);
    form.page.show();
    QApplication::setActiveWindow(&form.page);
    form.edit->setFocus();
    QApplication::processEvents();
    if (!form.edit->hasFocus())
        GTEST_SKIP() << "the platform gives no keyboard focus";
    form.spin->setValue(3);
    EXPECT_TRUE(reports.widgets.empty());
    form.spin->setFocus();
    QApplication::processEvents();
    QTest::keyClick(form.spin, Qt::Key_Up);
    QTest::keyClick(form.spin, Qt::Key_Up);
    ASSERT_EQ(reports.widgets.size(), 2u);
    EXPECT_EQ(reports.widgets[1], form.spin);
}
