#include "decode/fuzz/DecoderFuzzDispatch.h"
#include "decode/decoders/DecoderRegistry.h"

#include <gtest/gtest.h>

#include <set>

using namespace Tvl::Decode;

// A decoder added to the registry is fuzzed the day it is added: some first byte of a fuzz
// input reaches every kind that has a class, and none reaches a kind without one.
TEST(DecoderFuzzDispatchTest, FirstByteReachesEveryRegisteredDecoder)
{
    std::set<qint32> registered;
    for (const DecoderKindEntry &entry : decoderKinds()) {
        if (entry.create)
            registered.insert(entry.kind);
    }
    ASSERT_FALSE(registered.empty());
    ASSERT_LE(registered.size(), 256u) << "one byte can no longer pick every decoder";

    std::set<qint32> reached;
    for (int selector = 0; selector < 256; ++selector) {
        const DecoderKindEntry *entry = DecoderFuzzDispatch::entryFor(uint8_t(selector));
        ASSERT_NE(entry, nullptr);
        ASSERT_NE(entry->create, nullptr) << entry->kind;
        reached.insert(entry->kind);
    }
    EXPECT_EQ(reached, registered);
}

// The dispatch creates what the registry creates.
TEST(DecoderFuzzDispatchTest, PickedEntryMakesADecoderOfItsKind)
{
    for (const DecoderKindEntry *entry : DecoderFuzzDispatch::creatableKinds()) {
        const std::unique_ptr<IDecoder> decoder = entry->create();
        ASSERT_NE(decoder, nullptr) << entry->className;
        EXPECT_EQ(decoder->kind(), entry->kind) << entry->className;
    }
}
