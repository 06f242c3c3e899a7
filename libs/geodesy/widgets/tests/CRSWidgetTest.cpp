#include "geodesy/CrsCollection.h"
#include "geodesy/GdalData.h"
#include "geodesy/GeoTransform.h"
#include "geodesy/widgets/CRSWidget.h"
#include "geodesy/widgets/DiaEditGeo.h"
#include "geodesy/widgets/DiaImportGeo.h"
#include "math/Point3D.h"
#include "util/FilePaths.h"

#include "testing/WidgetScreenshot.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using Tvl::GeoWidgets::CRSWidget;
using Tvl::Math::CRSDef;

namespace {

class CRSWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Tvl::GDALWrapper::initGdalData());
        ASSERT_TRUE(m_shared.isValid());
        m_savedShared = Tvl::Util::sharedAppDataFolder();
        Tvl::Util::setSharedAppDataFolder(m_shared.path());
    }
    void TearDown() override { Tvl::Util::setSharedAppDataFolder(m_savedShared); }

    static QComboBox *types(const CRSWidget &widget) { return widget.comboBox(); }
    static QComboBox *details(const CRSWidget &widget) { return widget.detailsComboBox(); }
    static QPushButton *button(const CRSWidget &widget, const char *name)
    {
        return widget.findChild<QPushButton *>(QLatin1String(name));
    }
    static void chooseType(const CRSWidget &widget, const QString &text)
    {
        const int index = types(widget)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        types(widget)->setCurrentIndex(index);
    }

    static void loseFocus(const CRSWidget &widget)
    {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(details(widget), &out);
    }

    // Runs the action and hands the first modal dialog it opens to the handler.
    template<typename Dialog>
    static void whenOpened(const std::function<void(Dialog &)> &handler)
    {
        QTimer::singleShot(0, [handler] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (auto *dialog = qobject_cast<Dialog *>(widget); dialog && dialog->isVisible()) {
                    handler(*dialog);
                    return;
                }
        });
    }

    QTemporaryDir m_shared;
    QString m_savedShared;
};

} // namespace

TEST_F(CRSWidgetTest, TypesOfferedByTheFlagsNotUsedFirst)
{
    CRSWidget widget;
    EXPECT_EQ(types(widget)->count(), 0);
    widget.loadPredefinedLists();
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    widget.setCRS(CRSDef(), 7);
    QStringList texts;
    for (int i = 0; i < types(widget)->count(); ++i)
        texts << types(widget)->itemText(i);
    EXPECT_EQ(texts,
        (QStringList { "Not Used", "ETRS-89", "WGS-84", QString(), "Predefined", "By EPSG Code",
            "Custom", "Local Projection" }));
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Not Used"));
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_FALSE(button(widget, "btnTest")->isEnabled());
    EXPECT_EQ(changes, 1);
    chooseType(widget, QStringLiteral("Local Projection"));
    EXPECT_EQ(widget.getCRS(), CRSDef(CRSDef::KindLocal, std::wstring()));
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_EQ(changes, 2);
}

TEST_F(CRSWidgetTest, WgsShownDisabledAndSwitchingToEpsgOffers23031)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(4326), 5);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("WGS-84"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("EPSG:4326"));
    EXPECT_FALSE(details(widget)->isEnabled());
    EXPECT_EQ(widget.getCRS(), CRSDef(4326));
    EXPECT_EQ(button(widget, "btnEdit")->text(), QStringLiteral("View..."));
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    chooseType(widget, QStringLiteral("By EPSG Code"));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(widget.getCRS(), CRSDef(23031));
    EXPECT_TRUE(details(widget)->currentText().startsWith(QStringLiteral("23031 - ")));
    EXPECT_TRUE(details(widget)->isEnabled());
}

TEST_F(CRSWidgetTest, StoredCodeNotListedComesBackUnchanged)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    // 7415 (RD with NAP heights) is a compound system, not in the projected list.
    widget.setCRS(CRSDef(7415), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("By EPSG Code"));
    EXPECT_EQ(details(widget)->currentIndex(), -1);
    EXPECT_EQ(widget.getCRS(), CRSDef(7415));
    // Losing the focus unedited keeps it too.
    loseFocus(widget);
    EXPECT_EQ(widget.getCRS(), CRSDef(7415));
}

TEST_F(CRSWidgetTest, TypedDigitsTakeTheFirstRowStartingWithThem)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(23031), 4);
    EXPECT_TRUE(details(widget)->currentText().startsWith(QStringLiteral("23031 - ")));
    int changes = 0;
    QObject::connect(&widget, &CRSWidget::modifiedCRS, [&] { ++changes; });
    widget.show();
    QLineEdit *edit = details(widget)->lineEdit();
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("28992"));
    // Leaving the field without enter still takes the text.
    loseFocus(widget);
    EXPECT_EQ(widget.getCRS(), CRSDef(28992));
    EXPECT_GE(changes, 1);
}

TEST_F(CRSWidgetTest, Proj4InTheListIsPredefinedOtherwiseCustom)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    Tvl::GDALWrapper::CrsCollection list;
    const CRSDef listed = list.entries().front();
    widget.setCRS(listed, 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Predefined"));
    EXPECT_EQ(details(widget)->currentIndex(), 0);
    EXPECT_EQ(widget.getCRS(), listed);

    const CRSDef own = CRSDef::fromProj4(QStringLiteral("+proj=utm +zone=31 +ellps=WGS84 +tvldescr=Own"));
    widget.setCRS(own, 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("Own"));
    EXPECT_EQ(details(widget)->toolTip(), QString::fromStdWString(own.definition));
    EXPECT_EQ(button(widget, "btnEdit")->text(), QStringLiteral("Edit..."));
    EXPECT_EQ(widget.getCRS(), own);
}

TEST_F(CRSWidgetTest, UnofferedSystemIsShownAndKept)
{
    CRSWidget widget;
    widget.setCRS(CRSDef(CRSDef::KindLocal, std::wstring()), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Local Projection"));
    EXPECT_EQ(widget.getCRS(), CRSDef(CRSDef::KindLocal, std::wstring()));
    // Without bit 0 ETRS-89 is an EPSG code like any other.
    widget.setCRS(CRSDef(4258), 4);
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("By EPSG Code"));
    EXPECT_EQ(widget.getCRS(), CRSDef(4258));
}

TEST_F(CRSWidgetTest, LayoutBitsAndDisabledWidget)
{
    CRSWidget widget;
    widget.setCRS(CRSDef(28992), 0x30);
    EXPECT_TRUE(widget.findChild<QLabel *>(QStringLiteral("lbType"))->isHidden());
    EXPECT_TRUE(widget.findChild<QLabel *>(QStringLiteral("lbSelection"))->isHidden());
    EXPECT_TRUE(button(widget, "btnTest")->isHidden());
    widget.setCRS(CRSDef(28992), 0);
    EXPECT_FALSE(widget.findChild<QLabel *>(QStringLiteral("lbType"))->isHidden());
    EXPECT_FALSE(button(widget, "btnTest")->isHidden());
    widget.setEnabled(false);
    widget.setCRS(CRSDef(28992), 0);
    EXPECT_FALSE(button(widget, "btnEdit")->isEnabled());
    EXPECT_TRUE(widget.savePredefinedLists());
    EXPECT_FALSE(QFileInfo::exists(Tvl::GDALWrapper::CrsCollection::userFilePath()));
}

TEST_F(CRSWidgetTest, ImportedCustomSystemSavedToTheListKeepsItsShift)
{
    CRSWidget widget;
    widget.loadPredefinedLists();
    widget.setCRS(CRSDef(), 4);
    chooseType(widget, QStringLiteral("Custom"));
    whenOpened<Tvl::GeoWidgets::DiaEditGeo>([](Tvl::GeoWidgets::DiaEditGeo &editor) {
        whenOpened<Tvl::GeoWidgets::DiaImportGeo>([](Tvl::GeoWidgets::DiaImportGeo &import) {
            import.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
        });
        editor.findChild<QPushButton *>(QStringLiteral("btnImport"))->click();
        auto *name = editor.findChild<QLineEdit *>(QStringLiteral("edtName"));
        name->selectAll();
        QTest::keyClicks(name, QStringLiteral("RD from EPSG"));
        editor.findChild<QCheckBox *>(QStringLiteral("cbSavePredfined"))->setChecked(true);
        editor.findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    button(widget, "btnEdit")->click();
    const CRSDef chosen = widget.getCRS();
    EXPECT_EQ(types(widget)->currentText(), QStringLiteral("Predefined"));
    EXPECT_EQ(details(widget)->currentText(), QStringLiteral("RD from EPSG"));
    // The user file now holds it; a fresh list reads it back.
    Tvl::GDALWrapper::CrsCollection reread;
    const CRSDef *stored = reread.findByName(QStringLiteral("RD from EPSG"));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(*stored, chosen);
    Tvl::GDALWrapper::GeoTransform transform(CRSDef::wgs84(), *stored, 0);
    Tvl::Math::Point3D point(4.9, 52.0, 0.0);
    ASSERT_TRUE(transform.transform(point));
    // cs2cs EPSG:4326 EPSG:28992: 121542.972 445847.830
    EXPECT_NEAR(point.x, 121542.972, 0.001);
    EXPECT_NEAR(point.y, 445847.830, 0.001);
    EXPECT_FALSE(Tvl::Testing::screenshot(widget, QStringLiteral("crs-widget")).isNull());
}
