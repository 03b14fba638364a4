// The viewer's decoding threads: results taken on the viewer's thread, at most
// MAX_DECODING_THREADS at once, a dropped job left to finish alone.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "examples/viewer/decode_thread.h"

namespace {

using viewer::Decoding;

// Work that decodes nothing until let go, then gives a 1 x 1 picture of `colour`, or fails.
viewer::DecodeWork held_work(const std::atomic<bool>& go, diridodur::Color colour, bool ok = true) {
    return [&go, colour, ok](viewer::DecodedPicture& out) {
        while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        out.pixels = {1, 1, {colour}};
        return ok;
    };
}

TEST(ViewerDecodeThread, AtMostTwoDecodeAtOnceAndEachResultIsItsOwn) {
    std::atomic<bool> go{false};
    viewer::DecodeJob a, b, c;
    EXPECT_EQ(viewer::decoding_state(a), Decoding::none);
    ASSERT_TRUE(viewer::start_decoding(a, held_work(go, 11)));
    ASSERT_TRUE(viewer::start_decoding(b, held_work(go, 22, false)));
    EXPECT_FALSE(viewer::start_decoding(c, held_work(go, 33)));  // a third waits its turn
    EXPECT_EQ(viewer::decoding_state(c), Decoding::none);
    EXPECT_EQ(viewer::decoding_state(a), Decoding::running);
    EXPECT_EQ(viewer::decoded_picture(a), nullptr);
    go = true;
    viewer::wait_for_all_decoding();
    EXPECT_EQ(viewer::decoding_state(a), Decoding::ready);
    EXPECT_EQ(viewer::decoding_state(b), Decoding::failed);
    ASSERT_NE(viewer::decoded_picture(a), nullptr);
    EXPECT_EQ(viewer::decoded_picture(a)->pixels.pixels, std::vector<diridodur::Color>{11});
    EXPECT_EQ(viewer::decoded_picture(b), nullptr);
    ASSERT_TRUE(viewer::start_decoding(c, held_work(go, 33)));  // room again
    viewer::wait_for_decoding(c);
    EXPECT_EQ(viewer::decoded_picture(c)->pixels.pixels, std::vector<diridodur::Color>{33});
}

TEST(ViewerDecodeThread, ADroppedJobFinishesAloneAndFreesItsPlace) {
    std::atomic<bool> go{false};
    viewer::DecodeJob a, b;
    ASSERT_TRUE(viewer::start_decoding(a, held_work(go, 1)));
    ASSERT_TRUE(viewer::start_decoding(b, held_work(go, 2)));
    viewer::drop_decoding(a);  // no wait here, although its thread still decodes
    EXPECT_EQ(viewer::decoding_state(a), Decoding::none);
    EXPECT_FALSE(viewer::start_decoding(a, held_work(go, 3)));
    go = true;
    viewer::wait_for_all_decoding();
    EXPECT_EQ(viewer::decoded_picture(b)->pixels.pixels, std::vector<diridodur::Color>{2});
    EXPECT_TRUE(viewer::start_decoding(a, held_work(go, 3)));
    viewer::wait_for_all_decoding();
    EXPECT_EQ(viewer::decoded_picture(a)->pixels.pixels, std::vector<diridodur::Color>{3});
}

}  // namespace
