#include "widgets/coordinates/CoordinateWidget.h"
#include "widgets/coordinates/CoordinateLineEdit.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Tvl::Widgets;

namespace {

const QString degree = QString(QChar(0x00B0));

} // namespace

TEST(CoordinateLineEdit, StartsAsDecimalDegreeLatitude)
{
    QWidget parent;
    CoordinateLineEdit field(4, 7, &parent);
    EXPECT_EQ(field.format(), 1);
    EXPECT_EQ(field.groupId(), 7);
    EXPECT_EQ(field.text(), "0.0000000000" + degree);
    EXPECT_FALSE(field.formatAction()->icon().isNull());
    field.setValue(5, "m");
    EXPECT_EQ(field.text(), "5.0000 m");
    EXPECT_EQ(field.format(), 4);
    EXPECT_TRUE(field.formatAction()->icon().isNull());
    field.setValue(-2.5, QString());
    EXPECT_EQ(field.text(), "-2.5000");
    EXPECT_DOUBLE_EQ(field.value(), -2.5);
}

TEST(CoordinateLineEdit, HemisphereLettersGiveTheSign)
{
    const struct
    {
        int format;
        const char *text;
        double value;
    } cases[] = {
        { 2, "52\u00b0 30.0000000' s", -52.5 },
        { 2, "004\u00b0 15.0000000' W", -4.25 },
        { 3, "52\u00b0 30' 36.000000\" N", 52.51 },
        { 1, "-12.5\u00b0", -12.5 },
        { 4, "7.2500 m", 7.25 },
    };
    for (const auto &c : cases) {
        CoordinateLineEdit field;
        field.setFormat(c.format, false, false);
        field.setText(QString::fromUtf8(c.text));
        EXPECT_NEAR(field.value(), c.value, 1e-9) << c.text;
    }
}

TEST(CoordinateLineEdit, GroupSwitchesTogetherPlainValuesStay)
{
    QWidget parent;
    CoordinateLineEdit latitude(1, 3, &parent);
    CoordinateLineEdit longitude(1, 3, &parent);
    CoordinateLineEdit height(4, 3, &parent);
    CoordinateLineEdit other(1, 4, &parent);
    latitude.setAngle(52.5, true);
    longitude.setAngle(-4.25, false);
    height.setValue(12, "m");
    latitude.formatMenu()->actions().at(1)->trigger();
    EXPECT_EQ(latitude.format(), 2);
    EXPECT_EQ(latitude.text(), "52" + degree + " 30.0000000' N");
    EXPECT_EQ(longitude.format(), 2);
    EXPECT_EQ(longitude.text(), "004" + degree + " 15.0000000' W");
    EXPECT_EQ(height.text(), "12.0000 m");
    EXPECT_EQ(other.format(), 1);
    EXPECT_TRUE(latitude.formatMenu()->actions().at(1)->isChecked());
    EXPECT_FALSE(latitude.formatMenu()->actions().at(0)->isChecked());
}

TEST(CoordinateLineEdit, ResetMarksUntilReformatted)
{
    CoordinateLineEdit field;
    field.setAngle(1.0, true);
    field.resetValue();
    EXPECT_TRUE(field.isMarked());
    EXPECT_EQ(field.palette().color(QPalette::Base), QColor(255, 0, 0, 80));
    emit field.returnPressed();
    EXPECT_FALSE(field.isMarked());
    EXPECT_DOUBLE_EQ(field.value(), 0.0);
}

TEST(CoordinateWidget, GeographicAndProjectedForms)
{
    CoordinateWidget editor;
    editor.setCoordinate(Tvl::Math::Point3D(4.123456789, 52.987654321, -3.5), "m");
    EXPECT_EQ(editor.label(0)->text(), "Lat:");
    EXPECT_EQ(editor.label(2)->text(), "Height:");
    const Tvl::Math::Point3D back = editor.coordinate();
    EXPECT_NEAR(back.x, 4.123456789, 1e-10);
    EXPECT_NEAR(back.y, 52.987654321, 1e-10);
    EXPECT_DOUBLE_EQ(back.z, -3.5);

    editor.setLatLonHeight(52.5, 4.25, 0, "m");
    editor.setProjected(true, "m");
    EXPECT_EQ(editor.field(0)->text(), "52.5000 m");
    EXPECT_EQ(editor.field(1)->text(), "4.2500 m");
    EXPECT_EQ(editor.label(0)->text(), "X:");
    EXPECT_EQ(editor.label(1)->text(), "Y:");

    editor.setCoordinateValues(Tvl::Math::Point3D(500000, 5760000, 2), "m");
    EXPECT_DOUBLE_EQ(editor.coordinate().x, 500000);
    EXPECT_DOUBLE_EQ(editor.coordinate().y, 5760000);
    editor.clearValues();
    EXPECT_TRUE(editor.field(0)->isMarked());
}

TEST(CoordinateWidget, FormatChangesStayInsideOneEditor)
{
    QWidget dialog;
    CoordinateWidget first(&dialog);
    CoordinateWidget second(&dialog);
    // Even with equal group ids the search stays below each field's own editor.
    first.setGroupId(1);
    second.setGroupId(1);
    first.setLatLonHeight(10, 20, 5, "m");
    second.setLatLonHeight(10, 20, 5, "m");
    first.field(0)->formatMenu()->actions().at(2)->trigger();
    EXPECT_EQ(first.field(1)->format(), 3);
    EXPECT_EQ(first.field(2)->text(), "5.0000 m");
    EXPECT_EQ(second.field(0)->format(), 1);
    EXPECT_EQ(second.field(1)->format(), 1);
    EXPECT_EQ(first.field(1)->text(), "020" + degree + " 00' 00.000000\" E");
}

TEST(CoordinateWidget, Screenshot)
{
    CoordinateWidget editor;
    editor.setLatLonHeight(52.37, 4.9, 1.25, "m");
    editor.field(0)->setFormat(2, true, true);
    editor.resize(320, 110);
    editor.show();
    const QImage image = editor.grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString out = qEnvironmentVariable("TVL_SCREENSHOT_DIR");
    if (!out.isEmpty())
        image.save(out + "/coordinates.png");
}

namespace {

// The texts of the context menu the field opens, read while it runs.
QStringList contextMenuTexts(CoordinateLineEdit &field)
{
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                texts.append(action->text());
            menu->close();
        }
    });
    QContextMenuEvent event(
        QContextMenuEvent::Mouse, QPoint(2, 2), field.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&field, &event);
    return texts;
}

} // namespace

TEST(CoordinateLineEdit, ContextMenuOffersFormatsForAnglesOnly)
{
    CoordinateLineEdit field;
    field.show();
    const QStringList angle = contextMenuTexts(field);
    EXPECT_TRUE(angle.contains("Degrees/Minutes/Seconds"));
    field.setValue(3, "m");
    const QStringList plain = contextMenuTexts(field);
    EXPECT_FALSE(plain.isEmpty());
    EXPECT_FALSE(plain.contains("Degrees"));
}
