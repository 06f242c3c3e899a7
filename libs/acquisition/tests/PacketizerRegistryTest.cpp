#include "acquisition/packetizers/PacketizerRegistry.h"
#include "acquisition/fuzz/PacketizerFuzzDispatch.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using Tvl::IO::packetizerEntries;
using Tvl::IO::PacketizerEntry;

namespace {

std::string nameOf(const PacketizerEntry &entry)
{
    return std::string(entry.className) + "/" + entry.variant;
}

} // namespace

TEST(PacketizerRegistryTest, EveryEntryIsNamedOnceAndMakesItsClass)
{
    std::set<std::string> names;
    for (const PacketizerEntry &entry : packetizerEntries()) {
        ASSERT_NE(entry.className, nullptr);
        ASSERT_NE(entry.create, nullptr) << entry.className;
        EXPECT_TRUE(names.insert(nameOf(entry)).second) << nameOf(entry);
        const std::unique_ptr<Tvl::IO::IPacketizer> packetizer = entry.create();
        ASSERT_NE(packetizer, nullptr) << nameOf(entry);
        // A copy is of the same family.
        EXPECT_EQ(packetizer->clone()->kind(), packetizer->kind()) << nameOf(entry);
    }
    // The pass-through and the two line cutters are always there.
    EXPECT_EQ(names.count("PacketizerDummy/"), 1u);
    EXPECT_EQ(names.count("PacketizerNMEA/lines"), 1u);
    EXPECT_EQ(names.count("PacketizerNMEA/start marker"), 1u);
    EXPECT_EQ(names.size(), 32u);
}

TEST(PacketizerRegistryTest, LineVariantsDifferInTheStartMarker)
{
    std::vector<const PacketizerEntry *> lines;
    for (const PacketizerEntry &entry : packetizerEntries()) {
        if (std::string(entry.className) == "PacketizerNMEA")
            lines.push_back(&entry);
    }
    ASSERT_EQ(lines.size(), 2u);
    // Text before the first "$" is kept only by the variant that needs no start marker.
    const Tvl::IO::ByteVector bytes = { 'x', 'y', '$', 'A', '\r', '\n' };
    std::vector<std::size_t> sizes;
    for (const PacketizerEntry *entry : lines) {
        const auto packetizer = entry->create();
        packetizer->init(1, 0.0);
        const auto packets = packetizer->packetize(bytes, 1.0, 1.0);
        ASSERT_EQ(packets.size(), 1u) << nameOf(*entry);
        sizes.push_back(packets.front()->bytes.size());
    }
    EXPECT_NE(sizes[0], sizes[1]);
}

// A packetizer added to the list is fuzzed the day it is added: some first byte of a fuzz
// input reaches every entry.
TEST(PacketizerRegistryTest, FuzzDispatchReachesEveryEntry)
{
    const auto &entries = packetizerEntries();
    ASSERT_LE(entries.size(), 256u) << "one byte can no longer pick every packetizer";
    std::set<const PacketizerEntry *> reached;
    for (int selector = 0; selector < 256; ++selector) {
        const PacketizerEntry *entry = PacketizerFuzzDispatch::entryFor(uint8_t(selector));
        ASSERT_NE(entry, nullptr);
        reached.insert(entry);
    }
    EXPECT_EQ(reached.size(), entries.size());
}
