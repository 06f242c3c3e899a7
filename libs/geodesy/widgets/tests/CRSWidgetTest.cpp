#include "geodesy/widgets/CRSWidget.h"

#include <QComboBox>
#include <QPushButton>

#include <gtest/gtest.h>

using Tvl::GeoWidgets::CRSWidget;
using Tvl::Math::CRSDef;

TEST(CRSWidgetTest, NotUsedFirstAndUnknownSystemsAddedAsChoices)
{
    CRSWidget widget;
    widget.loadCrsList();
    EXPECT_EQ(widget.getCRS().kind, CRSDef::KindNone);
    EXPECT_EQ(widget.comboBox()->itemText(0), "Not Used");
    const int count = widget.comboBox()->count();
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    widget.setCRS(CRSDef(28992), 4);
    EXPECT_EQ(widget.getCRS(), CRSDef(28992));
    EXPECT_GE(widget.comboBox()->count(), count);
    const int withIt = widget.comboBox()->count();
    widget.setCRS(CRSDef(28992), 4);
    EXPECT_EQ(widget.comboBox()->count(), withIt);
    widget.setCRS(CRSDef(), 4);
    EXPECT_EQ(widget.getCRS().kind, CRSDef::KindNone);
    EXPECT_EQ(changes, 3);
    // The CRS editor is not part of the program yet.
    EXPECT_FALSE(widget.findChild<QPushButton *>("btnEditCRS")->isEnabled());
}
