#include "store/SpatialIndexFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <boost/archive/binary_oarchive.hpp>
#include <boost/serialization/utility.hpp>
#include <boost/serialization/version.hpp>

#include <gtest/gtest.h>

#include <sstream>
#include <utility>

// Stock Boost writes a tree of the same shape as the R-tree serialisation (Boost 1.74's own
// header for it does not build): the tree, its parameters (four sizes before their empty body),
// the counts and one leaf of (box, record) pairs, boxes of two points. Whatever class information
// Boost puts where, the file must read and our writer must give the same bytes.
namespace {

struct StockPoint
{
    double x = 0.0;
    double y = 0.0;
    template <class Archive> void serialize(Archive &archive, unsigned int) { archive &x &y; }
};

struct StockBox
{
    StockPoint min;
    StockPoint max;
    template <class Archive> void serialize(Archive &archive, unsigned int) { archive &min &max; }
};

struct StockRecord
{
    uint32_t systemId = 0;
    uint64_t position = 0;
    uint32_t size = 0;
    float values[4] = {};
    bool xInv = false;
    bool yInv = false;
    template <class Archive> void serialize(Archive &archive, unsigned int)
    {
        archive &systemId &position &size &values[0] & values[1] & values[2] & values[3]
            & xInv &yInv;
    }
};

struct StockParameters
{
    template <class Archive> void serialize(Archive &, unsigned int) { }
};

struct StockTree
{
    std::vector<std::pair<StockBox, StockRecord>> values;
    template <class Archive> void serialize(Archive &archive, unsigned int)
    {
        std::size_t max = 50, min = 1, reinserted = 15, overlap = 32;
        archive &max &min &reinserted &overlap;
        StockParameters parameters;
        archive &parameters;
        std::size_t count = values.size(), leafLevel = 0, elements = values.size();
        archive &count &leafLevel &elements;
        for (auto &value : values)
            archive &value;
    }
};

} // namespace

BOOST_CLASS_VERSION(StockRecord, 1)

TEST(SpatialStockTest, AStockArchiveReadsAndOurWriterMatchesIt)
{
    StockTree stock;
    Tvl::Sp::SpatialTree ours;
    for (int i = 0; i < 2; ++i) {
        StockBox box { { 10.0 + i, 20.0 }, { 11.0 + i, 21.5 } };
        StockRecord record;
        record.systemId = 7 + uint32_t(i);
        record.position = 5000000000ull + uint64_t(i);
        record.size = 300;
        record.values[0] = 1.0f;
        record.values[3] = 0.5f;
        record.xInv = i == 1;
        stock.values.push_back({ box, record });

        Tvl::Sp::SpatialValue value;
        value.box = { box.min.x, box.min.y, box.max.x, box.max.y };
        value.record.systemId = record.systemId;
        value.record.position = record.position;
        value.record.size = record.size;
        value.record.m_Rotation.axisX = 1.0f;
        value.record.m_Rotation.halfSize1 = 0.5f;
        value.record.m_Rotation.m_bDir2XInv = record.xInv;
        ours.insert(value);
    }
    std::ostringstream out(std::ios::binary);
    {
        boost::archive::binary_oarchive archive(out);
        archive << stock;
    }
    const QByteArray stockBytes = QByteArray::fromStdString(out.str());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stock.spatial"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stockBytes);
    file.close();
    Tvl::Sp::SpatialTree back;
    ASSERT_TRUE(Tvl::Sp::loadSpatialIndex(back, path));
    ASSERT_EQ(back.size(), 2u);

    // Ours differs only in the native size of long (4, as the Windows program writes it).
    QByteArray expected = stockBytes;
    expected[33] = 4;
    const QByteArray written = Tvl::Sp::spatialIndexBytes(ours);
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_EQ(written.toHex(), expected.toHex());
}
