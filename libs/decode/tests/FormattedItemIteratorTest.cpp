/*
 * Steps through the values of one data item and checks that they arrive in display units with the
 * fitting unit text. The iterator asks the item for its ids and then for the value of each id, and
 * converts only if the flag is set and a Formatter is given. next returns null at the end, and
 * unitText describes the value that next returned last, so it has to be read before the following
 * step. FakeItem supplies known values in a known order.
 */
#include "decode/formats/FormattedItemIterator.h"

#include "data/IData.h"
#include "decode/formats/Formatter.h"
#include "math/CRSDef.h"

#include <gtest/gtest.h>

using Tvl::Data::ItemId;
using Tvl::Data::ItemValue;
using Tvl::OrvixShared::ItFmt::FormattedItemIterator;
using Tvl::OrvixShared::ItFmt::Formatter;

namespace {

// Offers fixed values: (item id, unit code, value).
class FakeItem : public Tvl::Data::IData
{
public:
    struct Entry
    {
        qint32 itemType;
        qint32 unit;
        double value;
    };
    explicit FakeItem(std::vector<Entry> entries)
        : m_entries(std::move(entries))
    { }
    qint32 getKind() const override { return 1; }
    void clear() override { m_entries.clear(); }
    bool getItemIds(std::vector<ItemId> &ids) const override
    {
        for (size_t i = 0; i < m_entries.size(); ++i) {
            ItemId id;
            id.firstId = static_cast<qint32>(i);
            id.itemType = m_entries[i].itemType;
            // The position in m_entries serves as firstId, which is how getItemValue finds the
            // entry again.
            ids.push_back(id);
        }
        return true;
    }
    bool getItemValue(const ItemId &id, ItemValue &value) const override
    {
        // at() throws for an id that this item never gave out, instead of reading past the
        // entries.
        const Entry &e = m_entries.at(static_cast<size_t>(id.firstId));
        value.itemType = e.itemType;
        value.unitCode = e.unit;
        value.value = e.value;
        value.updateKey();
        return true;
    }

private:
    std::vector<Entry> m_entries;
};

std::shared_ptr<Formatter> usFootFormatter()
{
    auto formatter = std::make_shared<Formatter>();
    // The unit is what the tests depend on: "+units=us-ft" makes US survey feet the display unit
    // for distances.
    formatter->applyCRS(Tvl::Math::CRSDef::fromProj4(QStringLiteral(
        "+proj=tmerc +lat_0=0 +lon_0=-120 +k=1 +x_0=0 +y_0=0 +ellps=GRS80 +units=us-ft")));
    return formatter;
}

// A distance in metres, a plain number, a sound speed in m/s.
const FakeItem sample({ { 4, 100, 3.048006096 }, { 11, 0, 7.0 }, { 5, 200, 1500.0 } });

} // namespace

TEST(FormattedItemIteratorTest, NullItemEndsAtOnce)
{
    // A missing item behaves like an item without values, even with conversion switched on.
    FormattedItemIterator iterator(nullptr, true, usFootFormatter());
    EXPECT_EQ(iterator.next(), nullptr);
}

TEST(FormattedItemIteratorTest, ConvertsIntoTheDisplayUnits)
{
    FormattedItemIterator iterator(&sample, true, usFootFormatter());
    const ItemValue *distance = iterator.next();
    ASSERT_NE(distance, nullptr);
    // 1 US survey foot = 1200/3937 m.
    EXPECT_NEAR(distance->value.toDouble(), 10.0, 1e-9);
    // The unit code stays 100 after the conversion. Only unitText tells that the number is now in
    // feet: 3.048006096 * 3937 / 1200 is 10.
    EXPECT_EQ(distance->unitCode, 100);
    EXPECT_TRUE(iterator.unitText().contains(QStringLiteral("us-ft")))
        << iterator.unitText().toStdString();

    const ItemValue *plain = iterator.next();
    ASSERT_NE(plain, nullptr);
    // A value with unit code 0 passes through unchanged and has no unit text; the text of the
    // distance before it must not linger.
    EXPECT_DOUBLE_EQ(plain->value.toDouble(), 7.0);
    EXPECT_TRUE(iterator.unitText().isEmpty());

    // The foot setting applies to distances and leaves this speed at 1500.
    const ItemValue *soundSpeed = iterator.next();
    ASSERT_NE(soundSpeed, nullptr);
    EXPECT_DOUBLE_EQ(soundSpeed->value.toDouble(), 1500.0);
    EXPECT_EQ(iterator.next(), nullptr);

    // After a rewind the first value comes again, so the second call gives the plain number of
    // type 11.
    iterator.rewind();
    ASSERT_NE(iterator.next(), nullptr);
    EXPECT_EQ(iterator.next()->itemType, 11);
}

TEST(FormattedItemIteratorTest, WithoutConversionValuesAndUnitTextStay)
{
    // With the flag off, a formatter makes no difference: the stored number comes out and there is
    // no unit text.
    for (const bool withFormatter : { false, true }) {
        FormattedItemIterator iterator(&sample, false, withFormatter ? usFootFormatter() : nullptr);
        const ItemValue *distance = iterator.next();
        ASSERT_NE(distance, nullptr);
        EXPECT_DOUBLE_EQ(distance->value.toDouble(), 3.048006096);
        EXPECT_TRUE(iterator.unitText().isEmpty());
    }
    // The flag alone converts nothing either, since there is no formatter to name a unit.
    FormattedItemIterator noFormatter(&sample, true, nullptr);
    EXPECT_DOUBLE_EQ(noFormatter.next()->value.toDouble(), 3.048006096);
}
