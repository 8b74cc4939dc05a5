// HandleMap: every stored handle found, whatever shares its slot, and nothing else.
#include "kernel/handle_map.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(HandleMap, HandlesThatShareTheirLowByteAreFoundEach) {
    kernel::HandleMap<std::string> map;
    // 0x0120, 0x0220 and 0x0320 share a slot; 0x0121 has one of its own.
    map.insert(0x0120, "first");
    map.insert(0x0220, "second");
    map.insert(0x0121, "neighbour");
    map.insert(0x0320, "third");
    const std::string* second = map.find(0x0220);
    ASSERT_NE(second, nullptr);
    for (int round = 0; round < 2; ++round) { // looked up in turn, each takes the slot
        EXPECT_EQ(*map.find(0x0120), "first");
        EXPECT_EQ(*map.find(0x0220), "second");
        EXPECT_EQ(*map.find(0x0320), "third");
        EXPECT_EQ(*map.find(0x0121), "neighbour");
    }
    EXPECT_EQ(map.find(0x0220), second) << "a record does not move";
    EXPECT_EQ(map.find(0x0420), nullptr);
    EXPECT_EQ(map.find(0x0020), nullptr);
    EXPECT_EQ(map.size(), 4u);

    // Erasing one leaves the others of its slot, whichever holds the slot.
    map.find(0x0220);
    map.erase(0x0120);
    EXPECT_EQ(map.find(0x0120), nullptr);
    EXPECT_EQ(*map.find(0x0220), "second");
    map.erase(0x0220);
    EXPECT_EQ(map.find(0x0220), nullptr);
    EXPECT_EQ(*map.find(0x0320), "third");
    EXPECT_EQ(map.size(), 2u);

    int visited = 0;
    map.forEach([&](uint16_t handle, std::string& value) {
        ++visited;
        EXPECT_TRUE((handle == 0x0320 && value == "third") ||
                    (handle == 0x0121 && value == "neighbour"));
    });
    EXPECT_EQ(visited, 2);
    map.clear();
    EXPECT_EQ(map.find(0x0320), nullptr);
    EXPECT_EQ(map.find(0x0121), nullptr);
    EXPECT_EQ(map.size(), 0u);
}

} // namespace
