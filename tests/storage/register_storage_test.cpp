/*
 * Checks that registerStorageMembers() makes the DataCentre fields and methods findable by name,
 * and that a value set through a found field lands in the static itself; the record is reset at
 * the end because statics outlive the test.
 */
#include "engine/object/reflection.h"
#include "storage/data_centre.h"
#include "storage/register_storage.h"

#include <gtest/gtest.h>

namespace Vornhollow {
namespace {

TEST(RegisterStorage, ClassLevelFieldsReadAndWriteTheRecord) {
    registerStorageMembers();
    const engine::StaticFieldInfo* coins = engine::findStaticField("DataCentre.Coins");
    ASSERT_NE(coins, nullptr);
    // A size of -1 marks a plain field, accessed with index 0; an array reports its length.
    EXPECT_EQ(coins->size, -1);
    coins->set(0, engine::Value(500));
    EXPECT_EQ(DataCentre::Coins, 500);

    const engine::StaticFieldInfo* unlock = engine::findStaticField("DataCentre.UnlockLevel2");
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(unlock->size, 10);
    EXPECT_EQ(unlock->type, engine::ValueType::Bool);
    unlock->set(3, engine::Value(true));
    EXPECT_TRUE(DataCentre::UnlockLevel2[3]);
    EXPECT_TRUE(unlock->get(3).as<bool>());

    EXPECT_NE(engine::findStaticMethod("DataCentre.Save"), nullptr);
    EXPECT_NE(engine::findStaticMethod("DataCentre.Load"), nullptr);
    DataCentre::resetForTests();
}

} // namespace
} // namespace Vornhollow
