/*
 * Drives the like and rate popups, the main menu, the settings screen and the deployment pages
 * through activations, button methods and frames. The screens work on DataCentre's static fields,
 * while PlayerPrefs shows what was stored; many checks rest on the two differing, as when a field
 * is set without a save. Opened pages and configuration faults are seen as log lines, so a test
 * clears the log just before the call it checks and then expects exactly one line.
 */
#include "shell/deployment/deployment_config.h"
#include "shell/menus/like_and_rate_game_script.h"
#include "shell/menus/main_menu_controller.h"
#include "shell/menus/settings_menu_controller.h"
#include "shell_fixture.h"
#include "support/unreadable_files.h"

#include <fstream>

namespace Vornhollow::testing {

// Adds to the shell fixture a deployment file with three different page addresses, so a test can
// tell which key was used, and the object that carries the like and rate script.
class Dialogs : public ShellTest {
protected:
    // The base class must run first: it creates the folder that the configuration is written into.
    void SetUp() override {
        ShellTest::SetUp();
        config = dir / "deployment.json";
        writeConfig(R"({"mainMenuRatePage": "https://example.com/rate",
                        "rateQuestionStorePage": "https://example.com/store",
                        "privacyPolicyPage": "https://example.com/privacy"})");
    }
    // The path is cleared before the base class removes the folder it points into.
    void TearDown() override {
        DeploymentConfig::setPath({});
        ShellTest::TearDown();
    }
    // The stream is a temporary, closed at the end of its statement, so the file is complete
    // before setPath() has it read. Writing again replaces the earlier text.
    void writeConfig(const std::string& text) {
        std::ofstream(config) << text;
        DeploymentConfig::setPath(config); // read again
    }
    // The holder is switched off before the script is added, so no showing is counted until
    // activation() switches it on. It also sets holder, which activation() needs.
    LikeAndRateGameScript* likeAndRate() {
        holder = world->createObject("MainMenu");
        holder->setActive(false);
        auto* script = holder->addComponent<LikeAndRateGameScript>();
        script->likePopup = world->createObject("LikePopup");
        script->ratePopup = world->createObject("RatePopup");
        script->likePopup->setActive(false);
        script->ratePopup->setActive(false);
        return script;
    }
    // Activates the holder once; true when the like question was shown by that activation.
    bool activation(LikeAndRateGameScript* script) {
        // Hiding the popup first keeps an earlier showing from counting as this one. The holder is
        // left inactive, so the next call is a new activation.
        script->likePopup->setActive(false);
        holder->setActive(true);
        const bool shown = script->likePopup->activeSelf();
        holder->setActive(false);
        return shown;
    }
    std::filesystem::path config;
    engine::GameObject* holder = nullptr;
};

// The question comes at the 1st activation and at every multiple of three. The reset at multiples
// of five forgets the answers but not the count: the 5th stores RATEGAME as false, and the 6th is
// still counted as 6. The 15th does both.
TEST_F(Dialogs, LikeQuestionFollowsItsScheduleAndAnswersAreForgottenEveryFifth) {
    auto* script = likeAndRate();
    std::vector<int> shownAt;
    for (int i = 1; i <= 15; ++i) {
        DataCentre::RATEGAME = true; // a rate answer is forgotten at every 5th
        if (activation(script)) shownAt.push_back(i);
        EXPECT_EQ(PlayerPrefs::GetInt("LIKEGAMECOUNTER"), i) << "stored at each showing";
        EXPECT_EQ(PlayerPrefs::GetBool("RATEGAME"), i % 5 != 0) << i;
    }
    EXPECT_EQ(shownAt, (std::vector<int>{1, 3, 6, 9, 12, 15}));
}

// A load replaces the fields in memory with the stored record. Were the count not stored at each
// activation, the load would set it back and the 2nd would show the question as a 1st.
TEST_F(Dialogs, LikeCountSurvivesTheLoadOfAScreenOpeningAfterIt) {
    auto* script = likeAndRate();
    EXPECT_TRUE(activation(script));
    DataCentre::Load(); // the main menu, settings and level selection load whenever they open
    EXPECT_FALSE(activation(script)) << "2nd";
    DataCentre::Load();
    EXPECT_TRUE(activation(script)) << "3rd";
}

// The 6th is on the schedule of multiples of three, so the question returns there once the 5th has
// cleared LIKEGAME.
TEST_F(Dialogs, LikedGameIsNotAskedUntilTheNextReset) {
    auto* script = likeAndRate();
    for (int i = 1; i <= 3; ++i) activation(script);
    DataCentre::LIKEGAME = true;
    EXPECT_FALSE(activation(script)) << "4th";
    EXPECT_FALSE(activation(script)) << "5th resets the answers";
    EXPECT_FALSE(DataCentre::LIKEGAME);
    EXPECT_TRUE(activation(script)) << "6th";
}

TEST_F(Dialogs, AnswersStoreFlagsMovePopupsAndOpenTheStorePage) {
    auto* script = likeAndRate();
    activation(script);
    script->likePopup->setActive(true);
    // A yes to the first question leads on to the second; the store page opens only after a yes to
    // that one.
    script->LikeYesButton();
    EXPECT_TRUE(PlayerPrefs::GetBool("LIKEGAME"));
    EXPECT_FALSE(script->likePopup->activeSelf());
    EXPECT_TRUE(script->ratePopup->activeSelf());

    engine::Log::clear();
    script->RateYesButton();
    EXPECT_TRUE(PlayerPrefs::GetBool("RATEGAME"));
    EXPECT_FALSE(script->ratePopup->activeSelf());
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].text, "open url https://example.com/store");

    script->ratePopup->setActive(true);
    // A no to the rate question also takes back the stored yes to the like question, so both flags
    // end up false.
    script->RateNoButton();
    EXPECT_FALSE(PlayerPrefs::GetBool("RATEGAME"));
    EXPECT_FALSE(PlayerPrefs::GetBool("LIKEGAME"));
    EXPECT_FALSE(script->ratePopup->activeSelf());

    DataCentre::LIKEGAME = true; // not saved: a no to the like question stores nothing
    script->likePopup->setActive(true);
    script->LikeNoButton();
    EXPECT_FALSE(script->likePopup->activeSelf());
    EXPECT_FALSE(PlayerPrefs::GetBool("LIKEGAME"));
}

TEST_F(Dialogs, MainMenuShowsCoinsAndScoreEachFrameAndCannotBeLeftWithTheBackKey) {
    MenuManager* manager = makeManager(0);
    auto* other = makeScreen<ScreenA>("Other", false);
    auto* menu = makeScreen<MainMenuController>("Menu", false);
    menu->totalcoins = world->createObject("Coins")->addComponent<engine::Text>();
    menu->shootingscore = world->createObject("Score")->addComponent<engine::Text>();
    menu->setPreviousMenu(other);
    // The menu is put on top of the manager's stack by hand, as no other screen opened it.
    manager->TopStack = menu;
    menu->Activate();
    EXPECT_EQ(menu->getPreviousMenu(), nullptr) << "cleared when it opens";
    EXPECT_EQ(DataCentre::Coins, 100) << "loaded";

    world->runFrame();       // its start loads the record once more
    // Set after the frame above, since that load would overwrite them. The texts must show the
    // minus sign and no digit grouping.
    DataCentre::Coins = -42; // in memory only
    DataCentre::SCORE = 1234567;
    world->runFrame();
    EXPECT_EQ(menu->totalcoins->text, "-42");
    EXPECT_EQ(menu->shootingscore->text, "1234567");

    // Opening cleared the previous menu, so it is set again; otherwise the back key would have
    // nowhere to go and the check would prove nothing.
    menu->setPreviousMenu(other);
    engine::Input::pressKey(engine::KeyCode::Escape);
    world->runFrames(2);
    EXPECT_TRUE(active(menu)) << "the back key does nothing on the main menu";
    EXPECT_FALSE(active(other));

    // With only this key in the file, RateUs() cannot get its address from the store page of the
    // rate question.
    writeConfig(R"({"mainMenuRatePage": "https://example.com/rate"})");
    engine::Log::clear();
    menu->RateUs();
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].text, "open url https://example.com/rate");
}

TEST_F(Dialogs, SettingsShowTheSavedStateAndEachButtonSwitchesAndSaves) {
    DataCentre::MUSIC = true;
    DataCentre::SOUND = false;
    DataCentre::Save();
    DataCentre::SOUND = true; // unsaved: the screen shows the saved value
    auto* s = makeScreen<SettingsMenuController>("Settings", false);
    auto button = [&](const char* name) {
        engine::GameObject* o = world->createObject(name);
        return engine::Ref<engine::GameObject>(o);
    };
    s->musicOnButton = button("MusicOn");
    s->musicOffButton = button("MusicOff");
    s->soundOnButton = button("SoundOn");
    s->soundOffButton = button("SoundOff");
    // One flag for each button in the order music on, music off, sound on, sound off. One button
    // of each pair shows at a time, so the saved music on and sound off give true, false, false,
    // true.
    auto showing = [&] {
        return std::vector<bool>{s->musicOnButton->activeSelf(), s->musicOffButton->activeSelf(),
                                 s->soundOnButton->activeSelf(), s->soundOffButton->activeSelf()};
    };
    s->Activate();
    EXPECT_EQ(showing(), (std::vector<bool>{true, false, false, true}));

    // The buttons are named after the state they show, not the one they lead to: MusicOn()
    // switches the music off and SoundOff() switches the sound on.
    s->MusicOn();
    EXPECT_FALSE(PlayerPrefs::GetBool("MUSIC"));
    EXPECT_EQ(showing(), (std::vector<bool>{false, true, false, true}));
    s->SoundOff();
    EXPECT_TRUE(PlayerPrefs::GetBool("SOUND"));
    EXPECT_EQ(showing(), (std::vector<bool>{false, true, true, false}));
    s->MusicOff();
    s->SoundOn();
    EXPECT_TRUE(PlayerPrefs::GetBool("MUSIC"));
    EXPECT_FALSE(PlayerPrefs::GetBool("SOUND"));
    EXPECT_EQ(showing(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(Dialogs, DeploymentSettingsFaultsNameTheFileAndTheKeyAndOpenNothing) {
    struct Case {
        const char* file;
        const char* error; // what the one error line must contain
    };
    // In turn: a value that is no string, a missing key, JSON cut short, and an array where an
    // object is needed.
    const Case cases[] = {
        {R"({"privacyPolicyPage": 7})", "\"privacyPolicyPage\" in "},
        {R"({"other": "https://example.com"})", " has no \"privacyPolicyPage\""},
        {R"({"privacyPolicyPage": )", " is not valid JSON"},
        {R"(["https://example.com"])", " must hold one JSON object"},
    };
    for (const Case& c : cases) {
        writeConfig(c.file);
        engine::Log::clear();
        openDeploymentPage(DeploymentKeys::PrivacyPolicyPage);
        // The single line is the error, so no "open url" line was logged.
        ASSERT_EQ(engine::Log::lines().size(), 1u) << c.file;
        const engine::LogLine& line = engine::Log::lines()[0];
        EXPECT_EQ(line.level, engine::LogLevel::Error);
        EXPECT_NE(line.text.find(c.error), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(config.string()), std::string::npos) << line.text;
    }
    std::vector<test_support::UnreadableKind> unreadable = test_support::unreadableKinds();
    // The missing file runs last, on the path the other kinds have used, so it must first remove
    // what they left there; remove_all also copes with a folder.
    unreadable.push_back({"a missing file", "no such file",
                          [](const std::filesystem::path& path) { std::filesystem::remove_all(path); }});
    for (const auto& bad : unreadable) {
        const std::filesystem::path file = dir / "unreadable.json";
        bad.make(file);
        DeploymentConfig::setPath(file);
        engine::Log::clear();
        // get() is called directly to check its result as well: an unreadable file gives an empty
        // address besides the error.
        EXPECT_EQ(DeploymentConfig::get(DeploymentKeys::PrivacyPolicyPage), "") << bad.kind;
        ASSERT_EQ(engine::Log::lines().size(), 1u) << bad.kind;
        EXPECT_EQ(engine::Log::lines()[0].text,
                  "deployment settings: cannot read " + file.string() + ": " + bad.reason);
    }
}

TEST_F(Dialogs, DeploymentPageThatIsNotAWebAddressIsRefused) {
    // The file is valid and the key holds a string, so only the address's scheme is at fault. That
    // is logged as a warning, where a faulty file is an error.
    writeConfig(R"({"privacyPolicyPage": "file:///etc/passwd"})");
    engine::Log::clear();
    openDeploymentPage(DeploymentKeys::PrivacyPolicyPage);
    ASSERT_EQ(engine::Log::lines().size(), 1u);
    EXPECT_EQ(engine::Log::lines()[0].level, engine::LogLevel::Warning);
}

} // namespace Vornhollow::testing
