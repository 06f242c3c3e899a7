/*
 * Checks that DiaMounting returns the angles it was given unchanged until one is typed, even where
 * its spin box cannot show the value.
 */
#include "surveyconfig/widgets/DiaMounting.h"
#include "widgets/forms/QDoubleSpinBoxEx.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using Tvl::SurveyConfigWidgets::DiaMounting;
using Tvl::Widgets::QDoubleSpinBoxEx;

namespace {

TEST(DiaMounting, UntouchedAnglesComeBackExactly)
{
    // 400 lies beyond the pitch box's range, so a getter that simply read the box would return
    // 360.
    DiaMounting dialog(400.0, -0.123456, 12.5);
    auto *pitch = dialog.findChild<QDoubleSpinBoxEx *>(QStringLiteral("spPitch"));
    EXPECT_EQ(pitch->text().toStdString(), "360.00"); // shown clamped
    EXPECT_DOUBLE_EQ(dialog.pitch(), 400.0);
    EXPECT_DOUBLE_EQ(dialog.roll(), -0.123456);
    EXPECT_DOUBLE_EQ(dialog.heading(), 12.5);
}

TEST(DiaMounting, TypedAngleIsTaken)
{
    DiaMounting dialog(400.0, 0.0, 0.0);
    dialog.show();
    auto *pitch = dialog.findChild<QDoubleSpinBoxEx *>(QStringLiteral("spPitch"));
    pitch->setFocus();
    pitch->selectAll();
    // The whole text is selected, so the first key replaces "360.00"; interpretText then turns the
    // typed text into the value.
    for (const QChar c : QStringLiteral("1.25")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(pitch, &press);
    }
    pitch->interpretText();
    EXPECT_DOUBLE_EQ(dialog.pitch(), 1.25);
    dialog.reject();
}

} // namespace
