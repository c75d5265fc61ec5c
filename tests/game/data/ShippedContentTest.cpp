/*
 * Loads the real content under the assets folder once and checks it as a whole: record invariants,
 * tuning values, the new player's start, texts in three languages, and the rates page served over
 * HTTP. The suite setup steps an engine until DataManager reports that it is initialized, and the
 * tests then read that shared state without loading again. Placeholders, HtmlUnescape and
 * ReadRatesPage turn texts and pages back into values that can be compared with the records. A
 * failure here can therefore come from edited content as well as from changed code.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <thread>

#include "engine/assets/FileAssetLoader.h"
#include "engine/assets/Localization.h"
#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/loop/Engine.h"
#include "framework/coroutine/CoroutineHandler.h"
#include "game/data/DataManager.h"
#include "server/EmbeddedServer.h"
#include "support/BackendTestSupport.h"
#include "support/LogCheck.h"

namespace {

namespace fs = std::filesystem;
using Parvell::Core::Grade;
using Parvell::Lumaro::Enum::CollectionMethod;
using Parvell::Lumaro::Enum::PhotoOptionType;
using Parvell::Manager::DataManager;

// The macro must be defined by the build as the folder that holds both assets and game.
const fs::path kSource = LUMARO_SOURCE_DIR;

// A file that cannot be opened gives the parser no input, so it throws instead of returning an
// empty value.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

// Loads the shipped content from disk once for all tests of this file.
class ShippedContentTest : public ::testing::Test {
protected:
    // The root and the loader are set before DataManager::Instance() is first called here, so
    // loading reads from the shipped assets.
    static void SetUpTestSuite() {
        engine::Resources::SetRoot(kSource / "assets");
        engine::Assets::SetLoader(std::make_shared<engine::FileAssetLoader>(kSource / "assets"));
        engine_ = new engine::Engine(engine::EngineOptions{});
        Parvell::Core::CoroutineHandler::Reset();
        // The capture starts before the data manager is touched, so that messages from the whole
        // load can be checked later.
        capture_ = new engine::Log::Capture;
        // Nobody signs in here: the collection is built without a server record.
        noRecord_ = std::make_unique<testsupport::ExpectLog>(engine::LogLevel::Warning, "[PhotoBoost] no server record yet");
        auto& data = DataManager::Instance();
        // The file loader reads on its own threads; frames are bounded, not timed.
        for (int frame = 0; frame < 5000 && !data.IsInitialized; ++frame) {
            // The loop ends early once loading is done. If that never happens, 5000 rounds of at
            // least 200 microseconds add up to a second or more, and the first test then fails on
            // IsInitialized instead of hanging.
            engine_->Step(1.0f / 60);
            if (!data.IsInitialized) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        newPlayer_ = new nlohmann::json(ReadJson(kSource / "assets/Data/NewPlayer.json"));
    }
    static void TearDownTestSuite() {
        // The teardown undoes the setup roughly backwards: the log expectation goes before the
        // capture it was created under, and coroutines are reset while the engine still exists.
        // Clearing the loader and root keeps this suite's folder from reaching later suites.
        noRecord_.reset();
        delete capture_;
        Parvell::Core::CoroutineHandler::Reset();
        delete engine_;
        delete newPlayer_;
        engine::Assets::SetLoader(nullptr);
        engine::Resources::ResetRoot();
    }
    DataManager& Data() { return DataManager::Instance(); }

    // These are static because GoogleTest creates a new fixture object for each test, while the
    // suite setup and teardown are static functions that run once.
    static inline engine::Engine* engine_ = nullptr;
    static inline engine::Log::Capture* capture_ = nullptr;
    static inline std::unique_ptr<testsupport::ExpectLog> noRecord_;
    static inline nlohmann::json* newPlayer_ = nullptr;
};

TEST_F(ShippedContentTest, LoadsWithoutContentErrors) {
    ASSERT_TRUE(Data().IsInitialized);
    EXPECT_EQ(Data().GetLoadProgress(), 1.0f);
    // Warnings are tolerated; a line at Error level fails the test and shows its text.
    for (const auto& line : capture_->Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(ShippedContentTest, AlbumsAndPhotosKeepTheirInvariants) {
    const auto albums = Data().GetAllAlbumData();
    ASSERT_GE(albums.size(), 5u);
    // The first five albums must load in id order, 1001 to 1005. Further albums may follow them.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(albums[static_cast<std::size_t>(i)]->ID, 1001 + i);
    EXPECT_EQ(albums[1]->ID, 1002);  // the default album is the second one loaded

    // These two sets live outside the album loop, so they catch repeats across albums. The
    // containers inside the loop start empty for each album.
    std::set<PhotoOptionType> options;
    std::set<int> photoIds;
    for (const auto& album : albums) {
        SCOPED_TRACE("album " + std::to_string(album->ID));
        EXPECT_NE(album->OptionType, PhotoOptionType::None);
        // The second part of the insert result is false when the value was already in the set.
        EXPECT_TRUE(options.insert(album->OptionType).second) << "two albums share an option type";
        EXPECT_GE(album->Age, 18);
        const auto& photos = Data().GetPhotoDatasByAlbumID(album->ID);
        std::map<CollectionMethod, int> methods;
        std::map<Grade, int> gachaGrades;
        std::set<int> numbers;
        for (const auto& [id, photo] : photos) {
            EXPECT_EQ(photo->AlbumID, album->ID);
            // Photos are keyed by id within one album, so an id used in two albums would show up
            // just here.
            EXPECT_TRUE(photoIds.insert(id).second) << "photo id " << id << " repeats";
            EXPECT_TRUE(numbers.insert(photo->No).second);
            EXPECT_FALSE(photo->ImagePath.empty());
            ++methods[photo->CollectionMethod];
            if (photo->CollectionMethod == CollectionMethod::Gacha) ++gachaGrades[photo->Grade];
        }
        EXPECT_EQ(*numbers.begin(), 1);
        // Distinct numbers that start at 1 and end at their own count have no gaps. With 1, 2 and
        // 4 the last is 4 but the count is 3, so the check fails.
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(numbers.size()));
        // Indexing the map gives 0 for a method that no photo had. A missing default photo
        // therefore fails here, and the absence of purchase photos passes below.
        EXPECT_EQ(methods[CollectionMethod::Default], 1);
        EXPECT_EQ(methods[CollectionMethod::Mission], 1);
        EXPECT_EQ(methods[CollectionMethod::FullCollection], 1);
        EXPECT_EQ(methods[CollectionMethod::Purchase], 0) << "a purchase photo can never be obtained";
        // Each album must have at least one gacha photo in each of these four grades.
        for (Grade g : {Grade::Common, Grade::Uncommon, Grade::Rare, Grade::Epic}) EXPECT_GT(gachaGrades[g], 0);
    }
    // The loop found a photo table for each album, so equal sizes mean that no photos sit under an
    // id without an album record.
    EXPECT_EQ(Data().GetAllPhotoDatas().Size(), albums.size());
}

TEST_F(ShippedContentTest, GoodsAndTuningValuesArePresent) {
    for (int id : {101, 102, 103}) {
        auto goods = Data().GetGoodsData(id);
        ASSERT_NE(goods, nullptr) << id;
        EXPECT_FALSE(goods->IconPath.empty());
    }
    // A missing key reads as 0, so the comparison catches absent keys as well as zero or negative
    // values.
    for (const auto& key : DataManager::RequiredGlobalValueKeys()) EXPECT_GT(Data().GlobalValue<int>(key), 0) << key;
    // These two are pinned to exact values, so retuning them in the content means changing the
    // numbers here too.
    EXPECT_EQ(Data().GlobalValue<int>("COIN_GACHA_COST"), 100);
    EXPECT_EQ(Data().GlobalValue<int>("MISSION_FEVER_COUNT"), 5);
}

TEST_F(ShippedContentTest, EveryGachaCanDrawTenForANewPlayer) {
    std::set<int> owned;
    for (const auto& id : newPlayer_->at("photoList")) owned.insert(id.get<int>());
    // Counts the gacha photos of a grade, leaving out those a new player already owns when
    // onlyUnowned is set.
    auto drawable = [&](Grade grade, bool onlyUnowned) {
        int count = 0;
        for (const auto& photo : Data().GetPhotoDatasByGrade(grade)) {
            if (photo->CollectionMethod != CollectionMethod::Gacha) continue;
            if (onlyUnowned && owned.count(photo->ID)) continue;
            ++count;
        }
        return count;
    };
    // Owned common and uncommon photos may be drawn again, so they count towards the ten.
    EXPECT_GE(drawable(Grade::Common, false), 10);
    EXPECT_GE(drawable(Grade::Uncommon, false), 10);
    // Owned rare and epic photos are not drawn again, so just unowned ones count. The Heart gacha
    // draws from both grades, so they are added: 7 rare and 3 epic would be enough.
    EXPECT_GE(drawable(Grade::Rare, true) + drawable(Grade::Epic, true), 10);
}

TEST_F(ShippedContentTest, NewPlayerOwnsEveryDefaultPhotoAndHasBalances) {
    std::set<int> owned;
    for (const auto& id : newPlayer_->at("photoList")) {
        // An id in the template that names no photo would otherwise go unnoticed, since the loop
        // below visits just existing photos.
        EXPECT_NE(Data().GetPhotoData(id.get<int>()), nullptr) << id;
        owned.insert(id.get<int>());
    }
    for (const auto& [albumId, photos] : Data().GetAllPhotoDatas()) {
        for (const auto& [id, photo] : photos) {
            const bool isDefault = photo->CollectionMethod == CollectionMethod::Default;
            // This works both ways: a default photo missing from the template fails, and so does a
            // listed photo that is not a default one.
            EXPECT_EQ(owned.count(id) == 1, isDefault) << id;
        }
    }
    // JSON object keys are text, so the goods ids 101 to 103 are looked up as strings.
    const auto& currency = newPlayer_->at("currency");
    for (const char* key : {"101", "102", "103"}) EXPECT_GT(currency.at(key).get<int>(), 0) << key;
}

// --- localisation tables ------------------------------------------------------------------

// Placeholder indices a text uses.
std::set<int> Placeholders(const std::string& text) {
    std::set<int> out;
    // Accepts a bare index or one with a format after a colon. A text with {0}, {1:N0} and {0}
    // again gives the set 0 and 1.
    static const std::regex placeholder(R"(\{(\d+)(:[^}]*)?\})");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        out.insert(std::stoi((*it)[1].str()));
    return out;
}

const engine::LocalizationTable& Table(const char* name) {
    const auto* table = engine::Localization::GetTable(name);
    // ASSERT macros cannot be used in a function that returns a value, so a missing table is
    // reported by throwing, which fails the calling test.
    if (!table) throw std::runtime_error(std::string("table ") + name + " does not load");
    return *table;
}

TEST_F(ShippedContentTest, EveryRecordTextExistsInAllThreeLanguages) {
    const auto& table = Table("CSVLocalizationTable");
    // Records refer to their texts by number, and that number written as text is the key in the
    // table. Repeated ids do no harm; they are just looked up again.
    std::vector<int> ids;
    for (const auto& album : Data().GetAllAlbumData()) ids.insert(ids.end(), {album->Name, album->Job});
    for (const auto& [albumId, photos] : Data().GetAllPhotoDatas())
        for (const auto& [id, photo] : photos) ids.insert(ids.end(), {photo->Title, photo->Desc});
    for (const auto& goods : Data().GetAllGoodsData()) ids.insert(ids.end(), {goods->Name, goods->Desc});
    for (int id : ids) {
        for (const char* language : {"en", "ja", "ko"}) {
            const auto* text = table.Find(std::to_string(id), language);
            // This has to be an ASSERT, because the next check dereferences the pointer.
            ASSERT_NE(text, nullptr) << id << " " << language;
            EXPECT_FALSE(text->empty()) << id << " " << language;
        }
    }
}

// Every interface key the game names, with the number of arguments it is given.
const std::map<std::string, int>& InterfaceKeys() {
    // A count of n stands for the indices 0 to n-1. A key whose arguments change must be updated
    // here together with its text in the three languages.
    static const std::map<std::string, int> keys = {
        {"AGE", 0}, {"START_GAME", 0}, {"VERSION_CHECK", 0}, {"CLOSE", 0}, {"COPY_ACCOUNT_UID", 0},
        {"UID_COPIED", 0}, {"SHOP", 0}, {"ALBUM", 0}, {"RECOMMENDED", 0}, {"MINI_GAME", 0}, {"PROFILE", 0},
        {"PROBABILITY_INFO", 0}, {"GACHA", 1}, {"COIN", 0}, {"DIA", 0}, {"HEART", 0}, {"GACHA_COUNT", 1},
        {"DRAW_RESULT", 0}, {"CONFIRM", 0}, {"NOT_ENOUGH_CURRENCY", 0}, {"NOT_ENOUGH_DIA", 0},
        {"NOT_ENOUGH_HEART", 0}, {"COLLECTION_REWARD_RECEIVED", 0}, {"CHARACTER_PROFILE_STATS", 7}, {"PEEK", 0},
        {"UNLOCK", 0}, {"GET_PHOTO_FROM_GACHA", 0}, {"UNLOCK_FREE_FEVER_STREAK", 2}, {"UNLOCK_FREE_ALL_ALBUM", 1},
        {"PHOTO_NOT_FOUND", 0}, {"PURCHASE_NOT_AVAILABLE", 0}, {"PHOTO_ALREADY_OWNED", 0},
        {"PHOTO_PURCHASE_COMPLETE", 0}, {"PURCHASE_COMPLETE", 0}, {"PACKAGE", 0}, {"PRODUCT", 0},
        {"ALL_IN_ONE_PACK", 0}, {"LOVE_PACKAGE", 0}, {"FEVER_PACKAGE", 0}, {"REWARD_DOUBLE", 0},
        {"FEVER_CONDITION_REDUCED", 0}, {"FEVER_MISSION_EASY_3", 0}, {"COIN_COUNT", 1}, {"DIA_COUNT", 1},
        {"HEART_COUNT", 1}, {"COUNT_GENERIC", 1}, {"ONCE_PER_DAY", 0}, {"NO_AD_AVAILABLE", 0}, {"WAIT_FOR_AD", 1},
        {"WAIT_TIME_SEC", 1}, {"WAIT_TIME_MIN_SEC", 2}, {"INVALID_AD_VIEW", 0}, {"SETTINGS", 0}, {"BGM", 0},
        {"SFX", 0}, {"RANDOM_PHOTO", 0}, {"NORMAL", 0}, {"SEXY", 0}, {"REQUIRE_FEVER_STREAK", 1},
        {"REQUIRE_ALBUM_COUNT", 1}, {"CANNOT_START_GAME", 0}, {"SEXY_MODE_UNLOCKED", 1}, {"RESULT", 0},
        {"STUN_PENALTY", 1}, {"GAME_OVER_PENALTY", 0}, {"COIN_REWARD_DOUBLED", 0}, {"GRADE_COMMON", 0},
        {"GRADE_UNCOMMON", 0}, {"GRADE_RARE", 0}, {"GRADE_EPIC", 0}, {"STORE_PAGE_UNSET", 0},
        {"RATES_PAGE_UNAVAILABLE", 0}, {"PAGE_NOT_OPENED", 0}, {"RESULT_SCORE", 1}, {"RESULT_MAX_FEVER", 1},
    };
    return keys;
}

TEST_F(ShippedContentTest, EveryInterfaceKeyHasItsArgumentsInAllThreeLanguages) {
    const auto& table = Table("UILocalizationTable");
    for (const auto& [key, arguments] : InterfaceKeys()) {
        // CHARACTER_PROFILE_STATS with 7 arguments, for example, expects the indices 0 to 6.
        std::set<int> expected;
        for (int i = 0; i < arguments; ++i) expected.insert(i);
        for (const char* language : {"en", "ja", "ko"}) {
            const auto* text = table.Find(key, language);
            ASSERT_NE(text, nullptr) << key << " " << language;
            EXPECT_FALSE(text->empty()) << key << " " << language;
            // Comparing whole sets refuses both a missing and a surplus index, while a translation
            // may still reorder or repeat its placeholders.
            EXPECT_EQ(Placeholders(*text), expected) << key << " " << language << ": " << *text;
        }
    }
}

// Keys written in the code as GetLocalizedUIString("KEY"...) and in layouts as loc="KEY".
TEST_F(ShippedContentTest, EveryInterfaceKeyUsedInCodeOrLayoutsExists) {
    const auto& table = Table("UILocalizationTable");
    // Finds keys written as a literal first argument, even on the next line, since the space
    // pattern also matches line breaks. A key passed through a variable is not seen, which leaves
    // it to the list above.
    static const std::regex inCode(R"(GetLocalizedUIString\(\s*\"([A-Za-z0-9_]+)\")");
    static const std::regex inLayout(R"(\bloc\s*=\s*\"([A-Za-z0-9_]+)\")");
    std::set<std::string> used;
    // Collects the keys that the pattern captures in files with the given extensions, at any
    // depth. A folder that does not exist adds nothing.
    auto scan = [&](const fs::path& folder, const std::regex& pattern, std::initializer_list<const char*> exts) {
        if (!fs::exists(folder)) return;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file()) continue;
            const auto ext = entry.path().extension().string();
            if (std::none_of(exts.begin(), exts.end(), [&](const char* e) { return ext == e; })) continue;
            std::ifstream in(entry.path());
            // The file is read as one string, so a match may span lines.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
                used.insert((*it)[1].str());
        }
    };
    scan(kSource / "game", inCode, {".cpp", ".h"});
    scan(kSource / "assets", inLayout, {".xml", ".uxml"});
    for (const auto& key : used) {
        // Existence is enough here; empty texts and argument counts are checked for the listed
        // keys above.
        for (const char* language : {"en", "ja", "ko"}) EXPECT_NE(table.Find(key, language), nullptr) << key << " " << language;
    }
}

// The figures of one gacha as the rates page writes them: grade -> percent, photo id -> percent.
struct PageFigures {
    // The three maps hold what the page really shows. A grade or photo without a row has no entry,
    // so the test can tell an absent row from one showing zero.
    std::map<std::string, double> grades;
    std::map<int, double> photos;
    std::map<int, std::string> photoTitles;
};

std::string HtmlUnescape(std::string text) {
    // The ampersand comes last so that text is unescaped just once: "&amp;lt;" becomes "&lt;" and
    // not "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities) {
        // Each replacement is one character long, so searching on from the next position never
        // reads a restored character again.
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
            text.replace(at, std::strlen(entity), plain);
    }
    return text;
}

// Reads the page's sections back: per gacha id, its grade and photo rows.
std::map<int, PageFigures> ReadRatesPage(const std::string& html) {
    std::map<int, PageFigures> gachas;
    // The pattern matches any character including line breaks, which a plain dot would not, and
    // stops at the first closing tag so that two sections do not run together.
    static const std::regex section(R"re(<section class="gacha" data-gacha="(\d+)">([\s\S]*?)</section>)re");
    // The row patterns follow the page's markup exactly. If an attribute or cell changes on the
    // page, rows stop matching and the test reports them as missing.
    static const std::regex grade(R"re(<tr data-grade="(\w+)"><td>[^<]*</td><td class="rate">([0-9.]+)%</td></tr>)re");
    static const std::regex photo(
        R"re(<tr data-photo="(\d+)"><td>[^<]*</td><td>([^<]*)</td><td class="rate">([0-9.]+)%</td></tr>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), section); it != std::sregex_iterator(); ++it) {
        // The entry is made even when no row in the section matches, so the number of entries
        // still tells how many different gachas the page has.
        PageFigures& figures = gachas[std::stoi((*it)[1].str())];
        // The iterators below point into this string, so it needs a name and must outlive both
        // loops.
        const std::string body = (*it)[2].str();
        for (auto g = std::sregex_iterator(body.begin(), body.end(), grade); g != std::sregex_iterator(); ++g)
            figures.grades[(*g)[1].str()] = std::stod((*g)[2].str());
        for (auto p = std::sregex_iterator(body.begin(), body.end(), photo); p != std::sregex_iterator(); ++p) {
            const int id = std::stoi((*p)[1].str());
            figures.photos[id] = std::stod((*p)[3].str());
            figures.photoTitles[id] = HtmlUnescape((*p)[2].str());
        }
    }
    return gachas;
}

// The built-in back end serves the rates page from the same content the game draws from: fetched
// over HTTP in each language, its figures are the game's own grade weights and gacha photos.
TEST_F(ShippedContentTest, TheRatesPageOverHttpShowsTheGamesOwnDrawFigures) {
    using Parvell::Lumaro::Enum::GachaType;
    // Declared before the service, so it is destroyed after the service handle.
    backend_test::TempDir dir;
    engine::backend::LocalServiceSettings settings;
    settings.databasePath = dir.File("backend.db");
    // The server reads the same files as the fixture, which is what makes the two sets of figures
    // comparable.
    settings.newPlayerTemplatePath = (kSource / "assets/Data/NewPlayer.json").string();
    settings.contentFolder = (kSource / "assets/Data").string();
    auto service = server::StartEmbeddedServer(settings);
    ASSERT_NE(service, nullptr);
    const std::string url = service->BaseUrl();
    // Takes the number after the last colon of the address; the conversion stops at the first
    // character that is not a digit.
    const int port = std::stoi(url.substr(url.rfind(':') + 1));

    // The names must equal the data-grade values on the page, because they are used as keys into
    // the figures read back.
    const std::pair<Grade, const char*> gradeNames[] = {{Grade::Common, "Common"}, {Grade::Uncommon, "Uncommon"},
                                                       {Grade::Rare, "Rare"},     {Grade::Epic, "Epic"},
                                                       {Grade::Legendary, "Legendary"}, {Grade::Unique, "Unique"}};
    const auto& languages = engine::Localization::AvailableLanguages();
    for (int language = 0; language < static_cast<int>(languages.size()); ++language) {
        SCOPED_TRACE(languages[static_cast<std::size_t>(language)]);
        // The game's language is switched along with the page's, because the titles below are
        // compared with the game's own texts.
        engine::Localization::SetSelectedLanguage(language);
        const std::string reply = backend_test::RawHttp(
            port, "GET /rates/" + languages[static_cast<std::size_t>(language)] + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        ASSERT_EQ(reply.rfind("HTTP/1.1 200", 0), 0u) << reply.substr(0, 200);
        EXPECT_NE(reply.find("Content-Type: text/html; charset=utf-8"), std::string::npos);
        const auto page = ReadRatesPage(reply);
        ASSERT_EQ(page.size(), 3u);
        for (GachaType type : {GachaType::Coin, GachaType::Ruby, GachaType::Heart}) {
            const auto info = DataManager::CreateGachaInfo(type);
            SCOPED_TRACE("gacha " + std::to_string(info.Id));
            ASSERT_TRUE(page.contains(info.Id));
            const PageFigures& shown = page.at(info.Id);
            const auto& rates = info.GachaGradeInfo.At(1).GachaGradeRate;
            double total = 0;
            // Weights become percentages by dividing by their sum: Heart has 95 and 5, so the
            // total is 100.
            for (const auto& [grade, weight] : rates) total += weight;
            std::map<int, double> expectedPhotos;
            std::size_t drawnGrades = 0;
            for (const auto& [grade, name] : gradeNames) {
                const double weight = rates.Contains(grade) ? rates.At(grade) : 0;
                if (weight <= 0) {
                    // A grade that cannot be drawn must have no row, not a row showing zero.
                    EXPECT_FALSE(shown.grades.contains(name)) << name;
                    continue;
                }
                ++drawnGrades;
                const double percent = 100.0 * weight / total;
                ASSERT_TRUE(shown.grades.contains(name)) << name;
                // The tolerance is half a unit in the fourth decimal, so a figure rounded to four
                // decimals passes.
                EXPECT_NEAR(shown.grades.at(name), percent, 5e-5) << name;
                std::vector<int> drawable;
                for (const auto& photo : Data().GetPhotoDatasByGrade(grade))
                    if (photo->CollectionMethod == CollectionMethod::Gacha) drawable.push_back(photo->ID);
                // A grade's share is split evenly over its gacha photos: 95 percent over 20 photos
                // is 4.75 each. With no photos the loop body never runs, so nothing is divided by
                // zero.
                for (int id : drawable) expectedPhotos[id] = percent / static_cast<double>(drawable.size());
            }
            // The expected grades were found above, so an equal count rules out extra rows.
            EXPECT_EQ(shown.grades.size(), drawnGrades);
            ASSERT_EQ(shown.photos.size(), expectedPhotos.size());
            double sum = 0;
            for (const auto& [id, percent] : expectedPhotos) {
                ASSERT_TRUE(shown.photos.contains(id)) << id;
                EXPECT_NEAR(shown.photos.at(id), percent, 5e-5) << id;
                sum += shown.photos.at(id);
                const auto photo = Data().GetPhotoData(id);
                EXPECT_EQ(shown.photoTitles.at(id),
                          engine::Localization::GetString("CSVLocalizationTable", std::to_string(photo->Title)));
            }
            // The wider tolerance leaves room for rounding errors adding up over many photos. It
            // also catches a weighted grade without photos: if Heart had no epic ones, the sum
            // would stop at 95.
            EXPECT_NEAR(sum, 100.0, 0.01);
        }
    }
    // The selection is shared state, so it goes back to the first language for whatever runs next.
    engine::Localization::SetSelectedLanguage(0);
    // Another language has no page.
    EXPECT_EQ(backend_test::RawHttp(port, "GET /rates/fr HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n").rfind("HTTP/1.1 404", 0), 0u);
}

}  // namespace
