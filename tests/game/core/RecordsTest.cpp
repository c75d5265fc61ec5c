/*
 * Checks small value types of the game core: the text form of a photo, the category attached to
 * each photo option, and what the exception classes carry.
 */
#include <gtest/gtest.h>

#include "framework/boost/OptionTypeHelper.h"
#include "game/core/GameExceptions.h"
#include "game/core/Photo.h"

namespace {

using namespace Parvell;

TEST(PhotoRecord, TextFormNamesItsEnumerations) {
    InGame::Data::Photo photo;
    photo.ID = 100117;
    photo.AlbumID = 1001;
    photo.No = 17;
    photo.Grade = Core::Grade::Rare;
    photo.Title = 1001171;
    photo.Desc = 1001172;
    photo.ImagePath = "Photo/1001/17";
    photo.CollectionMethod = Lumaro::Enum::CollectionMethod::Gacha;
    // The fields appear in the order they are set above, separated by spaces, with the two
    // enumerations as member names and not as numbers.
    EXPECT_EQ(photo.ToString(), "Photo : 100117 1001 17 Rare 1001171 1001172 Photo/1001/17 Gacha");
}

TEST(PhotoOptionTypeCategories, NoneIsNoneAndCharactersAreContent) {
    using Lumaro::Enum::PhotoOptionType;
    const auto none = Util::FindEnumMember(PhotoOptionType::None);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->category, Core::OptionCategory::None);
    // Relies on the values 1 to 10 being Character1 to Character10 without a gap, so inserting a
    // member among them breaks this loop.
    for (int i = 1; i <= 10; ++i) {
        const auto* member = Util::FindEnumMember(static_cast<PhotoOptionType>(i));
        ASSERT_NE(member, nullptr);
        EXPECT_EQ(member->name, "Character" + std::to_string(i));
        EXPECT_EQ(member->category, Core::OptionCategory::Content);
    }
}

TEST(GameExceptions, KeepMessageAndInnerError) {
    auto inner = std::make_exception_ptr(std::logic_error("root cause"));
    Exception::ViolationDataAccessException error("bad access", inner);
    EXPECT_STREQ(error.what(), "bad access");
    // Equal exception pointers mean the very same exception object is kept, not a copy of it.
    EXPECT_EQ(error.Inner(), inner);
    EXPECT_EQ(Exception::DuplicateTaskExecutionException().Inner(), nullptr);
    EXPECT_THROW(throw Exception::NotRegisteredElementAccessException("x"), std::runtime_error);
}

}  // namespace
