#include "game/managers/NewItemsList.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrel {
namespace {

struct NewItemsCase {
    const char* text;
    const char* itemId;
    bool isNew;
    const char* afterRemoval;
};

// An item is new while its "id," entry is in the text; taking it out takes every entry of it,
// also one that only forms once another is gone, and leaves the rest (damaged or not) as it was.
TEST(NewItemsListTest, AnItemIsNewWhileItsEntryIsThereAndRemovalTakesEveryEntryOfIt) {
    const NewItemsCase cases[] = {
        {"", "body_1", false, ""},
        {"body_1,", "body_1", true, ""},
        {"body_12,hands_1,", "body_1", false, "body_12,hands_1,"},
        {"hands_1,body_1,legs_3,", "body_1", true, "hands_1,legs_3,"},
        {"body_1,hands_1,body_1,", "body_1", true, "hands_1,"},
        {"body_body_1,1,", "body_1", true, ""},
        {"body_1", "body_1", false, "body_1"},  // cut short: no entry yet
        {",,garbage,body_1,", "body_1", true, ",,garbage,"},
        {"body_1,", "", false, "body_1,"},
    };
    for (const NewItemsCase& c : cases) {
        SCOPED_TRACE(std::string("'") + c.text + "' without '" + c.itemId + "'");
        EXPECT_EQ(NewItemsList::Contains(c.text, c.itemId), c.isNew);
        EXPECT_EQ(NewItemsList::Removed(c.text, c.itemId), c.afterRemoval);
        EXPECT_FALSE(NewItemsList::Contains(NewItemsList::Removed(c.text, c.itemId), c.itemId));
    }
}

TEST(NewItemsListTest, AnUnlockAppendsAnEntryThatMakesTheItemNew) {
    EXPECT_EQ(NewItemsList::Added("", "body_2"), "body_2,");
    EXPECT_EQ(NewItemsList::Added("hands_1,", "body_2"), "hands_1,body_2,");
    EXPECT_TRUE(NewItemsList::Contains(NewItemsList::Added("body_2", "body_2"), "body_2"));
}

}  // namespace
}  // namespace kestrel
