/*
 * Checks the process-wide Control, which holds the current coordinate system and format setup,
 * signals changes and creates formatters that start with both. Tests change that one instance, so
 * the fixture saves its state and puts it back. Signals go out directly to handlers in the calling
 * thread and queued to receivers in other threads. Formatters take later changes from the event
 * queue, so a test has to deliver posted events before it sees them.
 */
#include "acquisition/formatting/Control.h"
#include "decode/formats/Formatter.h"
#include "geodesy/GdalData.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <future>
#include <thread>

using Tvl::Math::CRSDef;
using Tvl::OrvixShared::ItFmt::Control;
using Tvl::OrvixShared::ItFmt::Formatter;
using FmtSetup = Tvl::OrvixShared::ItFmt::Setup;
using Tvl::OrvixShared::ItFmt::crsLinearUnit;

namespace {

CRSDef proj4(const char *text)
{
    return CRSDef::fromProj4(QString::fromLatin1(text));
}

// Puts the process-wide system back when a test has changed it.
class ControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Tvl::GDALWrapper::initGdalData();
        m_saved = Control::instance().crs();
        m_savedSetup = Control::instance().setup();
    }
    void TearDown() override
    {
        Control::instance().setCRS(m_saved);
        Control::instance().setSetup(m_savedSetup);
        // Restoring posts updates to formatters that are still alive. Delivering them here keeps
        // them from reaching into the next test.
        QCoreApplication::sendPostedEvents();
    }

private:
    CRSDef m_saved;
    FmtSetup m_savedSetup;
};

// Receives the control's signal in a thread of its own.
class Receiver : public QObject
{
public:
    // A promise takes one value only, and a second set_value() would throw, so a receiver may see
    // just one signal.
    std::promise<std::pair<CRSDef, bool>> received;

    void onUpdated(const CRSDef &crs)
    {
        // Compares the running thread with the one this object lives in, which tells a queued
        // delivery from a direct call by the sender.
        received.set_value({ crs, QThread::currentThread() == thread() });
    }
};

} // namespace

// Names and sizes as in `proj -lu`'s PROJ.4 list: m 1, us-ft 0.304800609601219, ft 0.3048, km 1000.
TEST_F(ControlTest, TheUnitTextIsTheNameOfTheSystemsLinearUnit)
{
    // Each system is checked twice, through crsLinearUnit() and through the control after
    // setCRS(). A geographic system such as WGS 84 and an empty one have no linear unit of their
    // own and read as the metre.
    struct Case
    {
        CRSDef crs;
        const char *name;
        const char *abbreviation;
    };
    const Case cases[] = {
        { proj4("+proj=utm +zone=31 +datum=WGS84 +units=m +no_defs"), "Meter", "m" },
        { proj4("+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft"),
            "U.S.Surveyor's Foot", "us-ft" },
        { proj4("+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=ft"),
            "International Foot", "ft" },
        { proj4("+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=km"),
            "Kilometer", "km" },
        { CRSDef(2227), "U.S.Surveyor's Foot", "us-ft" },
        { CRSDef(32631), "Meter", "m" },
        { CRSDef::wgs84(), "Meter", "m" },
        { CRSDef(), "Meter", "m" },
    };
    Control &control = Control::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromStdWString(c.crs.definition).toStdString());
        const Tvl::OrvixShared::ItFmt::LinearUnit unit = crsLinearUnit(c.crs);
        EXPECT_EQ(unit.name, QString::fromLatin1(c.name));
        EXPECT_EQ(unit.abbreviation, QString::fromLatin1(c.abbreviation));
        control.setCRS(c.crs);
        EXPECT_EQ(control.unitText(), QString::fromLatin1(c.name));
    }
}

// 900 m lies nearest to the kilometre (100 m off); the metre is 899 m off.
TEST_F(ControlTest, AnUnlistedUnitTakesTheNameOfTheListedUnitNearestInSize)
{
    const CRSDef odd = proj4("+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0"
                             " +ellps=GRS80 +to_meter=900");
    // The nearest size is taken by plain difference and without a limit, so even a unit 100 m away
    // from the kilometre gets its name instead of an empty text.
    EXPECT_EQ(crsLinearUnit(odd).name, QStringLiteral("Kilometer"));
    Control::instance().setCRS(odd);
    EXPECT_EQ(Control::instance().unitText(), QStringLiteral("Kilometer"));
}

TEST_F(ControlTest, OneControlEvenWhenThreadsAskAtOnce)
{
    // Each thread writes only its own element, and the array is read after the joins, so it needs
    // no lock.
    Control *seen[8] = {};
    std::vector<std::thread> threads;
    for (Control *&slot : seen)
        threads.emplace_back([&slot]() { slot = &Control::instance(); });
    for (std::thread &thread : threads)
        thread.join();
    for (Control *control : seen)
        EXPECT_EQ(control, &Control::instance());
}

TEST_F(ControlTest, SetCrsStoresBeforeItSignalsAndSignalsUnlocked)
{
    Control &control = Control::instance();
    const CRSDef feet
        = proj4("+proj=tmerc +lat_0=0 +lon_0=3 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft");
    int emitted = 0;
    QString unitInHandler;
    const QMetaObject::Connection connection
        = QObject::connect(&control, &Control::updatedCRS, [&](const CRSDef &crs) {
              // The lambda runs inside setCRS(), in the same thread. That it already finds the new
              // system and unit shows that storing comes before signalling.
              ++emitted;
              EXPECT_EQ(crs, feet);
              // Would block for good if the control still held its mutex.
              unitInHandler = control.unitText();
              EXPECT_EQ(control.crs(), feet);
          });
    control.setCRS(feet);
    // The same system again still emits, which is why the count below is 2.
    control.setCRS(feet);
    // The handler refers to local variables, and the fixture's TearDown() calls setCRS() again
    // after they are gone, so the connection must end here.
    QObject::disconnect(connection);
    EXPECT_EQ(emitted, 2);
    EXPECT_EQ(unitInHandler, QStringLiteral("U.S.Surveyor's Foot"));
    EXPECT_EQ(control.unitText(), QStringLiteral("U.S.Surveyor's Foot"));
}

TEST_F(ControlTest, ReceiversInOtherThreadsGetTheSystemQueued)
{
    QThread thread;
    Receiver receiver;
    receiver.moveToThread(&thread);
    QObject::connect(&Control::instance(), &Control::updatedCRS, &receiver, &Receiver::onUpdated);
    thread.start();

    std::future<std::pair<CRSDef, bool>> result = receiver.received.get_future();
    Control::instance().setCRS(CRSDef(32631));
    // The time limit turns a signal that never arrives into a failed test instead of a hang.
    ASSERT_EQ(result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto [crs, inOwnThread] = result.get();
    EXPECT_EQ(crs, CRSDef(32631));
    EXPECT_TRUE(inOwnThread);

    // The receiver lives in this thread, so its event loop has to be finished before the receiver
    // is destroyed at the end of the test.
    thread.quit();
    thread.wait();
    QObject::disconnect(&Control::instance(), nullptr, &receiver, nullptr);
}

TEST_F(ControlTest, FormatterCreatedAfterTheSystemShowsItsUnitAtOnce)
{
    Control::instance().setCRS(
        proj4("+proj=tmerc +lat_0=0 +lon_0=-120 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft"));
    // No signal follows the creation, so the formatter must take the unit from the control at that
    // moment. The value 10.0 is not converted: it only gets three decimals and the suffix.
    const std::shared_ptr<Formatter> formatter = Control::instance().createFormatter();
    Tvl::Data::ItemValue value;
    value.itemType = 700;
    value.unitCode = 50;
    value.value = 10.0;
    EXPECT_EQ(formatter->crsUnitSuffix(), QStringLiteral(" us-ft"));
    EXPECT_EQ(formatter->toText(value), QStringLiteral("10.000 us-ft"));
}

// The formatter is created after the change and gets no update signal for it, so an equal setup
// can only come from its creation.
TEST_F(ControlTest, FormatterCreatedAfterSetSetupHasTheNewSetup)
{
    FmtSetup setup;
    setup.DistanceUnit = 100;
    setup.FmtVariousPrecision = 4;
    Control::instance().setSetup(setup);
    EXPECT_EQ(Control::instance().setup(), setup);
    EXPECT_EQ(Control::instance().createFormatter()->setup(), setup);
}

TEST_F(ControlTest, EverySetSetupSignalsButFormattersChangeOnlyOnANewSetup)
{
    Control &control = Control::instance();
    const std::shared_ptr<Formatter> formatter = control.createFormatter();
    int emitted = 0;
    int formatChanges = 0;
    const QMetaObject::Connection counting
        = QObject::connect(&control, &Control::updatedSetup, [&](const FmtSetup &) { ++emitted; });
    QObject::connect(formatter.get(), &Formatter::formatChanged, [&] { ++formatChanges; });
    FmtSetup setup = control.setup();
    // Switching between two units makes sure the setup differs from the current one, whichever
    // that is; an equal setup would cause no format change.
    setup.SpeedUnit = setup.SpeedUnit == 206 ? 205 : 206;
    control.setSetup(setup);
    control.setSetup(setup);
    QObject::disconnect(counting);
    EXPECT_EQ(emitted, 2);
    // Queued: nothing reaches the formatter before its thread runs its events.
    EXPECT_NE(formatter->setup(), setup);
    // Both updates are delivered here. The first changes the formatter, the second brings an equal
    // setup and is ignored, so there are two signals but one formatChanged.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(formatter->setup(), setup);
    EXPECT_EQ(formatChanges, 1);
}

// The parent argument only decides the thread. The formatter has no QObject parent, because the
// shared pointer owns it and a parent would delete it a second time.
TEST_F(ControlTest, FormatterLivesInTheThreadOfItsParent)
{
    QThread thread;
    QObject parent;
    parent.moveToThread(&thread);
    const std::shared_ptr<Formatter> formatter = Control::instance().createFormatter(&parent);
    EXPECT_EQ(formatter->thread(), &thread);
    EXPECT_EQ(formatter->parent(), nullptr);
}
