#include "MessageBoxCatcher.h"

#include "surveyconfig/SurveyConfiguration.h"
#include "surveyconfig/widgets/DiaMoveOffsets.h"
#include "surveyconfig/widgets/widgetVessel.h"
#include "testing/WidgetScreenshot.h"
#include "view/View2D.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QLabel>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace Tvl::SurveyConfig;
using namespace Tvl::SurveyConfigWidgets;

namespace {

class VesselPage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(config.loadFromFile(QStringLiteral(TVL_TEST_DATA_DIR "/full_config.xml")));
        page = std::make_unique<widgetVessel>(&config, 0xD8, nullptr);
        page->setItem(&config.vehicles[0]);
        table = page->findChild<QTableWidget *>(QStringLiteral("lstOffsets"));
    }

    std::string cell(int row, int column) const
    {
        return table->item(row, column)->text().toStdString();
    }

    SurveyConfiguration config;
    std::unique_ptr<widgetVessel> page;
    QTableWidget *table = nullptr;
};

TEST_F(VesselPage, ShowsUpAndUsers)
{
    EXPECT_EQ(page->pageTitle().toStdString(), "Vehicle - Survey Vessel");
    ASSERT_EQ(table->rowCount(), 5);
    EXPECT_EQ(cell(0, 4), "Tide and Draft"); // the reference point, in use
    // GPS at forward 1.5, starboard -0.75, down -8.25.
    EXPECT_EQ(cell(1, 0), "GPS");
    EXPECT_EQ(cell(1, 1), "-0.750");
    EXPECT_EQ(cell(1, 2), "1.500");
    EXPECT_EQ(cell(1, 3), "8.250");
    EXPECT_EQ(cell(1, 4), "GNSS");
    EXPECT_EQ(cell(3, 4), "Echosounder[Not Active]");
    EXPECT_FALSE(table->item(0, 3)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(table->item(0, 0)->flags() & Qt::ItemIsEditable);
}

TEST_F(VesselPage, UntouchedStoreKeepsTheVehicle)
{
    const Vehicle before = config.vehicles[0];
    page->storeItem(&config.vehicles[0]);
    EXPECT_TRUE(config.vehicles[0] == before);
}

TEST_F(VesselPage, UpIsStoredAsNegatedDown)
{
    table->item(1, 3)->setText(QStringLiteral("2.5"));
    EXPECT_EQ(cell(1, 3), "2.500");
    page->storeItem(&config.vehicles[0]);
    EXPECT_DOUBLE_EQ(config.vehicles[0].getOffsets()[1].getDown(), -2.5);
}

TEST_F(VesselPage, TextThatIsNoNumberKeepsTheDistance)
{
    const struct
    {
        const char *text;
    } cases[] = { { "2,5" }, { "abc" }, { "" } };
    for (const auto &c : cases) {
        table->item(1, 2)->setText(QLatin1String(c.text));
        EXPECT_EQ(cell(1, 2), "1.500") << c.text;
    }
    page->storeItem(&config.vehicles[0]);
    EXPECT_DOUBLE_EQ(config.vehicles[0].getOffsets()[1].getForward(), 1.5);
}

// A comma before three digits is no thousands separator: the lever arm keeps its distance.
TEST_F(VesselPage, ACommaIsNeverReadAsThousands)
{
    const struct
    {
        const char *text;
        const char *shown;
        double forward;
    } cases[] = {
        { "1,500", "1.500", 1.5 },
        { "0,050", "1.500", 1.5 },
        { "2.250", "2.250", 2.25 },
        { "0,050", "2.250", 2.25 },
        { "1.500", "1.500", 1.5 },
    };
    for (const auto &c : cases) {
        table->item(1, 2)->setText(QLatin1String(c.text));
        EXPECT_EQ(cell(1, 2), c.shown) << c.text;
        page->storeItem(&config.vehicles[0]);
        EXPECT_DOUBLE_EQ(config.vehicles[0].getOffsets()[1].getForward(), c.forward) << c.text;
    }
}

TEST_F(VesselPage, UsedOffsetCannotBeRemoved)
{
    table->selectRow(1);
    auto *remove = page->findChild<QPushButton *>(QStringLiteral("btnRemoveOffset"));
    EXPECT_TRUE(remove->isEnabled());
    MessageBoxCatcher catcher(QMessageBox::Ok);
    page->onRemoveOffset();
    ASSERT_EQ(catcher.texts.size(), 1);
    EXPECT_EQ(catcher.texts[0].toStdString(), "The Offset Location can not be removed, it is still in use by:GNSS.");
    EXPECT_EQ(table->rowCount(), 5);
    table->selectRow(0);
    EXPECT_FALSE(remove->isEnabled()); // the reference point never goes
}

TEST_F(VesselPage, AddCopiesTheSelectionWithFreshId)
{
    table->selectRow(2);
    page->onAddOffset();
    ASSERT_EQ(table->rowCount(), 6);
    EXPECT_EQ(cell(5, 0), "MBE-Copy");
    page->storeItem(&config.vehicles[0]);
    const OffsetLocation &copy = config.vehicles[0].getOffsets().last();
    EXPECT_EQ(copy.getId(), config.getMaxOffsetId());
    EXPECT_GT(copy.getId(), 5);
    EXPECT_DOUBLE_EQ(copy.getDown(), 3.125);
}

TEST_F(VesselPage, InvalidVehicleGetsItsOwnNameAndType)
{
    Vehicle bare;
    bare.setId(42);
    bare.setName(QStringLiteral("Bare"));
    page->setItem(&bare);
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("edtName"))->text().toStdString(), "Bare");
    page->storeItem(&bare);
    EXPECT_EQ(bare.getName().toStdString(), "Bare");
    EXPECT_EQ(bare.getType(), eVehicleType::Unknown);
    // A store gives it the reference point it lacked.
    ASSERT_EQ(bare.getOffsets().size(), 1);
    EXPECT_EQ(bare.getOffsets()[0].getName().toStdString(), "COG");
    EXPECT_EQ(bare.getOffsets()[0].getId(), config.getMaxOffsetId() + 1);
}

TEST_F(VesselPage, TypeChangeReportsAndShowsNote)
{
    int reported = -1;
    QObject::connect(page.get(), &widgetVessel::typeChanged,
        [&](int, eVehicleType type) { reported = static_cast<int>(type); });
    auto *type = page->findChild<QComboBox *>(QStringLiteral("cmbType"));
    type->setCurrentIndex(type->findData(4));
    EXPECT_EQ(reported, 4);
    EXPECT_FALSE(page->findChild<QLabel *>(QStringLiteral("lbTypeInfo"))->isHidden());
    type->setCurrentIndex(type->findData(2));
    EXPECT_TRUE(page->findChild<QLabel *>(QStringLiteral("lbTypeInfo"))->isHidden());
}

// Where the plan plot of the 2D Shape tab shows the offset location's name.
QPointF plottedAt(widgetVessel &page, const QString &name)
{
    auto *plot = page.findChild<Tvl::View::View2D *>(QStringLiteral("plotData"));
    EXPECT_NE(plot, nullptr);
    for (int i = 0; plot && i < plot->itemCount(); ++i) {
        const auto *text = qobject_cast<QCPItemText *>(plot->item(i));
        if (text && text->text() == name)
            return text->position->coords();
    }
    ADD_FAILURE() << "no label " << name.toStdString();
    return QPointF();
}

// Starboard to the right, forward up.
TEST_F(VesselPage, ThePlotFollowsAnEditedOffsetAndMoveAll)
{
    EXPECT_EQ(plottedAt(*page, "GPS"), QPointF(-0.75, 1.5));
    table->item(1, 1)->setText(QStringLiteral("5.000"));
    EXPECT_EQ(plottedAt(*page, "GPS"), QPointF(5.0, 1.5));
    table->item(1, 0)->setText(QStringLiteral("Bow GPS"));
    EXPECT_EQ(plottedAt(*page, "Bow GPS"), QPointF(5.0, 1.5));
    table->item(1, 0)->setText(QStringLiteral("GPS"));

    QTimer::singleShot(50, [] {
        auto *dialog = qobject_cast<DiaMoveOffsets *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveStb"))->setValue(1.0);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveFwd"))->setValue(2.0);
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("spMoveUp"))->setValue(0.5);
        dialog->accept();
    });
    page->findChild<QPushButton *>(QStringLiteral("btnShift"))->click();
    EXPECT_EQ(cell(1, 1), "6.000");
    EXPECT_EQ(cell(1, 2), "3.500");
    EXPECT_EQ(plottedAt(*page, "GPS"), QPointF(6.0, 3.5));
    page->resize(900, 600);
    if (auto *tabs = page->findChild<QTabWidget *>(QStringLiteral("tabWidget")))
        tabs->setCurrentIndex(1);
    Tvl::Testing::screenshot(*page, QStringLiteral("surveyconfig_vessel_moved_offsets"));
}

TEST(DiaMoveOffsets, ZeroTranslationIsRefused)
{
    DiaMoveOffsets dialog;
    auto *stb = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spMoveStb"));
    auto *fwd = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spMoveFwd"));
    auto *up = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("spMoveUp"));
    stb->setValue(0);
    fwd->setValue(0);
    up->setValue(0);
    dialog.show();
    MessageBoxCatcher catcher(QMessageBox::Ok);
    dialog.accept();
    EXPECT_EQ(catcher.texts.value(0).toStdString(), "The entered translation is zero, this is not allowed.");
    EXPECT_TRUE(dialog.isVisible());
    up->setValue(0.001);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(dialog.getTranslation().z, -0.001);
    up->setValue(1.5);
    EXPECT_DOUBLE_EQ(dialog.getTranslation().z, -1.5);
}

} // namespace
