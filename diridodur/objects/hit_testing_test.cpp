#include "diridodur/objects/hit_testing.h"

#include <gtest/gtest.h>

#include "diridodur/graphics/main_window.h"
#include "diridodur/graphics/text.h"
#include "diridodur/objects/hit_testing_internal.h"
#include "diridodur/objects/object_table.h"
#include "diridodur/objects/object_table_internal.h"  // the layer map, to see how deep the objects lie
#include "tests/support.h"

namespace diridodur {
namespace {

class HitTest : public test_support::HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(open_main_window("hit", 300, 300, 0));
        reset_objects(1);
    }
    static void create(const std::string& name, const std::string& type, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                       std::int32_t y2) {
        create_object(name, type, "", "", "", "", x1, y1, x2, y2);
    }
};

TEST_F(HitTest, TheLowestLayerContainingThePointWinsAndWindowsYield) {
    create("win", "WINDOW", 10, 10, 200, 200);     // slot 1, layer 1
    create("button", "DATA", 50, 50, 80, 70);      // slot 2, layer 2
    create("below", "DATA", 50, 150, 80, 170);     // slot 3, layer 3: same columns, other rows
    create("over", "DATA", 60, 55, 70, 65);        // slot 4, layer 4, inside the button
    struct Case {
        std::int32_t x, y, count, taken;
    };
    const Case cases[] = {
        {60, 60, 3, 2},    // window, button and "over" contain it: the button's layer is lowest after the window
        {55, 60, 2, 2},    // window and button
        {100, 100, 1, 1},  // only the window
        {60, 160, 2, 3},   // window and "below"
        {5, 5, 0, 0},      // nothing
        {60, 190, 1, 1},
        {0, 60, 0, 0},     // column 0 is not in the map
        {-5, 60, 0, 0},
        {5000, 60, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(objects_at(c.x, c.y), c.count) << c.x << "," << c.y;
        EXPECT_EQ(object_in_column_at(c.x, c.y), c.taken) << c.x << "," << c.y;
    }
    EXPECT_EQ(object_at_layer_contains(1, 60, 60), 1);
    EXPECT_EQ(object_at_layer_contains(3, 60, 60), 0);  // "below" is entered there but misses the point
    EXPECT_EQ(object_at_layer_contains(4, 60, 60), 1);
    EXPECT_EQ(object_at_layer_contains(5, 60, 60), 0);
    EXPECT_EQ(object_at_layer_contains(0, 60, 60), 0);
    EXPECT_EQ(object_at_layer_contains(101, 60, 60), 0);
}

TEST_F(HitTest, OverlappingWindowsHideEachOther) {
    create("a", "WINDOW", 10, 10, 100, 100);
    create("b", "window", 50, 50, 150, 150);
    EXPECT_EQ(object_in_column_at(75, 75), 0);
    EXPECT_EQ(object_in_column_at(20, 20), 1);
    EXPECT_EQ(object_in_column_at(120, 120), 2);
}

TEST_F(HitTest, DeletedObjectsAreNotFound) {
    create("a", "DATA", 10, 10, 20, 20);
    create("b", "DATA", 10, 10, 20, 20);
    EXPECT_EQ(object_in_column_at(15, 15), 1);
    delete_object("a", "NAME");
    EXPECT_EQ(object_in_column_at(15, 15), 2);
    EXPECT_EQ(objects_at(15, 15), 1);
}

TEST_F(HitTest, AnObjectInLayerOneHundredIsNeverTakenOnceThatLayerIsUsed) {
    for (int i = 1; i <= 99; ++i) create("o" + std::to_string(i), "DATA", 5, i * 2, 6, i * 2);
    create("shared", "DATA", 5, 250, 6, 260);  // layer 100
    EXPECT_EQ(highest_layer(), 100);
    EXPECT_EQ(object_in_column_at(5, 255), 0);
    EXPECT_EQ(objects_at(5, 255), 1);
    EXPECT_EQ(object_in_column_at(5, 20), 10);
}

}  // namespace
}  // namespace diridodur
