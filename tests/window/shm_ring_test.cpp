// The ring of shared memory for the window's images: a part is handed out again only after
// the server has carried out the request that reads it, however late it does so.
#include "platform/sdl/shm_ring.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

TEST(ShmRing, PartsComeBackOnlyWhenTheServerHasDoneTheirRequests) {
    shm_ring::Ring ring;
    shm_ring::reset(ring, 100);
    EXPECT_EQ(shm_ring::take(ring, 40), 0);
    shm_ring::sent(ring, 7, false);
    EXPECT_EQ(shm_ring::take(ring, 40), 40);
    shm_ring::sent(ring, 9, false);
    // 20 bytes are left before the end; 24 do not fit there, nor at the start, still out.
    EXPECT_EQ(shm_ring::take(ring, 24), -1);
    shm_ring::done(ring, 8);                // the first part's request, not the second's
    EXPECT_EQ(shm_ring::take(ring, 24), 0); // a new lap; the end's 20 bytes wait
    shm_ring::sent(ring, 12, false);
    EXPECT_EQ(shm_ring::take(ring, 20), -1); // the second part is still out
    shm_ring::done(ring, 9);
    EXPECT_EQ(shm_ring::take(ring, 60), -1); // 24..100 holds the unused end: not one piece
    EXPECT_EQ(shm_ring::take(ring, 52), 24);
    shm_ring::sent(ring, 13, false);
    shm_ring::done(ring, 13);
    EXPECT_EQ(shm_ring::take(ring, 100), 0);
    shm_ring::sent(ring, 14, false);
    EXPECT_EQ(shm_ring::take(ring, 0), -1);
    EXPECT_EQ(shm_ring::take(ring, 101), -1);
}

// Past half the ring, a piece goes back to the start once that is free, while later parts
// are still out: a ring at rest keeps to the memory of its first half and a little more.
TEST(ShmRing, PastHalfTheStartIsTakenAgainOnceFree) {
    shm_ring::Ring ring;
    shm_ring::reset(ring, 100);
    // Parts of 24, 24, 8, 8 and 8 bytes, read by requests 1 to 5.
    const long expected[] = {0, 24, 48, 56, 64};
    for (unsigned long request = 1; request <= 5; ++request) {
        EXPECT_EQ(shm_ring::take(ring, request <= 2 ? 24 : 8), expected[request - 1]);
        shm_ring::sent(ring, request, false); // the start is out all the while
    }
    shm_ring::done(ring, 1);
    EXPECT_EQ(shm_ring::take(ring, 24), 0); // parts 2 to 5 still out
    shm_ring::sent(ring, 6, false);
    EXPECT_EQ(shm_ring::take(ring, 8), -1); // 24..48 is part 2's, 48..72 parts 3 to 5
    shm_ring::done(ring, 2);
    EXPECT_EQ(shm_ring::take(ring, 8), 24);
}

TEST(ShmRing, AsksForWordOnlyPastHalfAndNotTwice) {
    shm_ring::Ring ring;
    shm_ring::reset(ring, 100);
    ASSERT_EQ(shm_ring::take(ring, 48), 0);
    EXPECT_FALSE(shm_ring::ask(ring, 0));
    shm_ring::sent(ring, 5, false);
    ASSERT_EQ(shm_ring::take(ring, 8), 48);
    ASSERT_TRUE(shm_ring::ask(ring, 0));
    shm_ring::sent(ring, 6, true);
    ASSERT_EQ(shm_ring::take(ring, 8), 56);
    EXPECT_FALSE(shm_ring::ask(ring, 5)); // request 6 has not been answered yet
    shm_ring::sent(ring, 7, false);
    EXPECT_TRUE(shm_ring::ask(ring, 6));
}

// A server that carries out requests at random moments, far behind or at once: no byte is
// handed out while the request that reads it is not done, and the ring does not stall.
TEST(ShmRing, NoByteIsHandedOutAgainBeforeItsRequestIsDone) {
    constexpr size_t SIZE = 4096;
    shm_ring::Ring ring;
    shm_ring::reset(ring, SIZE);
    std::vector<unsigned long> reader(SIZE / 4, 0); // each word's request
    std::mt19937 random(3);
    unsigned long request = 0, processed = 0;
    int taken = 0, refused = 0;
    for (int step = 0; step < 20000; ++step) {
        if (random() % 3 == 0) processed += random() % (request - processed + 1);
        shm_ring::done(ring, processed);
        const size_t bytes = 4 * (1 + random() % (random() % 8 ? 64 : SIZE / 4));
        const long at = shm_ring::take(ring, bytes);
        ++request; // the request, sent whether it reads the ring or goes another way
        if (at < 0) {
            ++refused;
            continue;
        }
        ASSERT_EQ(at % 4, 0);
        ASSERT_LE(static_cast<size_t>(at) + bytes, SIZE);
        for (size_t w = static_cast<size_t>(at) / 4; w < (static_cast<size_t>(at) + bytes) / 4;
             ++w) {
            ASSERT_LE(reader[w], processed) << "step " << step << ": word " << w
                                            << " is still to be read by request " << reader[w];
            reader[w] = request;
        }
        shm_ring::sent(ring, request, false);
        ++taken;
    }
    EXPECT_GT(taken, 10000);
    EXPECT_GT(refused, 100);
    processed = request; // the server catches up: the whole ring is free again
    shm_ring::done(ring, processed);
    EXPECT_EQ(shm_ring::take(ring, SIZE), 0);
}

} // namespace
