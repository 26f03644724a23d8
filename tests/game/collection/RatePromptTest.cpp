/*
 * Checks the rating prompt after a won level and the store link it can open. The prompt tests win
 * a level, tap stars or close buttons and let frames pass, since the answer comes some time after
 * the tap; they then look at the panel, the saved isRateUs flag and the list of opened URLs. The
 * remaining tests need no scene: they give StoreLink and StoreSettings good and bad text and check
 * what is refused and which field is named.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/ContentError.h"
#include "engine/ui/Image.h"
#include "game/collection/RateStar.h"
#include "game/collection/CurrencyUnit.h"
#include "game/collection/RateUsManager.h"
#include "game/collection/StoreLink.h"
#include "game/collection/StoreSettings.h"

namespace lf::test {
namespace {

constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.lashfall.game";

class RatePromptTest : public GameSceneFixture {
protected:
    void TearDown() override {
        GameSceneFixture::TearDown();
        // The identifier is static state that the base TearDown leaves alone, and one test here
        // changes it; without this line later tests would see the changed one.
        AppInfo::SetIdentifier("com.lashfall.game");
    }
    // A won level from level 2 on, where the prompt is due.
    void WinSecondLevel() {
        Launch();
        // Set on the running game after launch, so the win that follows counts as level 2.
        ui().SetLevel(2);
        WinLevel();
    }
    RateUsManager& prompt() const { return *ui().rateUsManager; }
    bool isOpen() const { return isShown("/Hud/RateUs"); }
    void Rate(int stars) { Tap("/Hud/RateUs/Rating/Star" + std::to_string(stars)); }
    // Tapping a star only starts the answer; its effects are visible after these frames.
    void LetTheAnswerCome() { Frames(40); }
};

TEST_F(RatePromptTest, LevelOneNeverAsks) {
    Launch();
    WinLevel();
    EXPECT_FALSE(isOpen());
}

TEST_F(RatePromptTest, StarsLightUpToTheChosenOneAndTheFaceFollows) {
    WinSecondLevel();
    ASSERT_TRUE(isOpen());
    EXPECT_EQ(prompt().rateUsIm->sprite.path(), "ui/emoji0.sprite.json");
    Rate(3);
    // Indexes start at 0: three stars light 0, 1 and 2, and the rest keep the off colour.
    for (size_t i = 0; i < prompt().rateStars.size(); ++i) {
        const RateStar& star = *prompt().rateStars[i];
        EXPECT_EQ(star.starIm->color, i < 3 ? star.onCol : star.offCol) << "star " << i;
    }
    EXPECT_EQ(prompt().rateUsIm->sprite.path(), "ui/emoji3.sprite.json");
    EXPECT_EQ(prompt().rateUsIm->color, Vec4(1, 1, 1, 1));
}

TEST_F(RatePromptTest, ALowRatingThanksAndTheFlagWaitsForTheClose) {
    WinSecondLevel();
    Rate(2);
    LetTheAnswerCome();
    EXPECT_TRUE(isShown("/Hud/RateUs/Thanks"));
    EXPECT_FALSE(isShown("/Hud/RateUs/Rating"));
    // The thanks card is up but the answer isn't stored yet; that happens when Ok closes the
    // prompt.
    EXPECT_FALSE(save().isRateUs);
    EXPECT_TRUE(AppInfo::OpenedUrls().empty());

    Tap("/Hud/RateUs/Thanks/Card/Ok");
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(save().isRateUs);
}

TEST_F(RatePromptTest, OnceClosedItNeverComesBackEvenAfterARestart) {
    WinSecondLevel();
    Tap("/Hud/RateUs/Rating/Card/Close");
    ASSERT_FALSE(isOpen());
    // The flag now has to come from the file, because the old scene is gone. Level 3 would be due
    // for the prompt otherwise.
    Launch();
    EXPECT_TRUE(save().isRateUs);
    ui().SetLevel(3);
    WinLevel();
    EXPECT_FALSE(isOpen());
}

TEST_F(RatePromptTest, FiveStarsCloseItAndOpenTheStorePageOnce) {
    WinSecondLevel();
    Rate(5);
    // Were this tap to count, the low rating would bring up the thanks card and no page.
    Rate(1);  // too late: the first choice is the answer
    LetTheAnswerCome();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(save().isRateUs);
    // Comparing the whole list also proves that the page was opened just once.
    EXPECT_EQ(AppInfo::OpenedUrls(), std::vector<std::string>{kStorePage});
}

TEST_F(RatePromptTest, ClosingWhileARatingIsOnItsWayGoesOnOnceAndOpensNothing) {
    WinSecondLevel();
    int opened = 0;
    // Counts how often the level's treasure is set going, the step that follows the prompt. Both
    // the close and the pending answer could trigger it.
    logic().gameLevel->treasure->onAction1.AddListener([&] { ++opened; });
    Rate(5);
    Tap("/Hud/RateUs/Rating/Card/Close");
    LetTheAnswerCome();
    ASSERT_TRUE(RunUntil([&] { return opened > 0; }));
    // Leaves a late answer time to trigger the treasure a second time before the count is checked.
    Frames(200);
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(save().isRateUs);
    EXPECT_TRUE(AppInfo::OpenedUrls().empty());
}

TEST_F(RatePromptTest, AnIdentifierThatCouldChangeTheAddressOpensNothing) {
    WinSecondLevel();
    // The ampersand would add a second id to the page's query. The prompt must still close and
    // store its flag, only without opening a page.
    AppInfo::SetIdentifier("com.lashfall.game&id=com.other");
    Rate(4);
    LetTheAnswerCome();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(save().isRateUs);
    EXPECT_TRUE(AppInfo::OpenedUrls().empty());
}

TEST(StoreLinkTest, TheDetailsPageOfACheckedIdentifier) {
    EXPECT_EQ(StoreLink::Url("https://store.example", "com.example.game_2"),
              "https://store.example/store/apps/details?id=com.example.game_2");
    // Each entry breaks the identifier in its own way: empty, a space, characters with a meaning
    // in a URL, a leading dash, non-ASCII bytes, shell punctuation.
    for (const char* id : {"", "com example", "com.example&id=x", "com/../x", "com.example#x", "-x", "com%41",
                           "com.\xe6\xb8\xb8\xe6\x88\x8f", "a;rm -rf /"}) {
        EXPECT_FALSE(StoreLink::Url("https://store.example", id)) << id;
    }
    EXPECT_FALSE(StoreLink::Url("https://store.example", std::string(StoreLink::kLongestIdentifier + 1, 'a')));
    // The base must be https with a proper host and nothing after it. A trailing slash is refused
    // too, as the path is appended with its own.
    for (const char* base : {"http://store.example", "https://", "https://store.example/", "https://a.b?x=1",
                             "https://.example", "file:///etc", "https://st ore"}) {
        EXPECT_FALSE(StoreLink::Url(base, "com.example")) << base;
    }
}

TEST(StoreLinkTest, EscapingLeavesOnlyUnreservedCharacters) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"com.example_1", "com.example_1"}, {"a b", "a%20b"}, {"a&b=c", "a%26b%3Dc"},
        {"100%", "100%25"},                 {"~-", "~-"},     {"\xe6\xb8\xb8", "%E6%B8%B8"},
    };
    for (const auto& c : cases) EXPECT_EQ(StoreLink::Escape(c.in), c.out) << c.in;
}

TEST(StoreSettingsTest, ABadSettingIsNamedWithItsFile) {
    const struct {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"storeBase": "https://s.example"})", "applicationId"},
        {R"({"storeBase": "https://s.example", "applicationId": "a b"})", "applicationId"},
        {R"({"storeBase": "http://s.example", "applicationId": "a.b"})", "storeBase"},
        {R"({"storeBase": 3, "applicationId": "a.b"})", "storeBase"},
        {R"({"storeBase": "https://s.example", "applicationId": "a.b", "extra": 1})", "extra"},
    };
    for (const auto& c : cases) {
        try {
            StoreSettings::Parse(c.json, "config/store.json");
            ADD_FAILURE() << c.json;
        } catch (const ContentError& e) {
            EXPECT_EQ(e.file(), "config/store.json");
            EXPECT_EQ(e.where(), c.field) << c.json;
        }
    }
    // A valid pair must parse, or the cases above could pass with a parser that refuses
    // everything.
    EXPECT_EQ(StoreSettings::Parse(R"({"storeBase": "https://s.example", "applicationId": "a.b"})", "s.json")->applicationId,
              "a.b");
}

}  // namespace
}  // namespace lf::test
