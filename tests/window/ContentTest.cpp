// The game's art and sounds: every listed picture exists and draws, every
// sound identifier has a clip, and sound plays (or stays silent) without a device.
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "WindowFixture.h"
#include "platform/Audio.h"
#include "platform/Paths.h"

using namespace vd;
using vd::testing::WindowTest;

namespace {
// Checks the README's picture names against the window's art store and a hand-kept list of sound
// names against the clip loader, then drives audio sources with the device open, unavailable and
// opened late. The fixture tests work on a window and host that are already there. Two of the
// sound tests build their own instead: they set SDL's driver variables first and open the window
// second, since the driver is chosen when SDL starts. Those variables belong to the whole process,
// so a value set in one test is still there for the next.
std::vector<std::string> ListedArt() {
    std::vector<std::string> names;
    // A README that can't be opened gives an empty list rather than an error, so the caller has to
    // check how many names came back.
    std::ifstream in(Paths::Asset("art/README.md"));
    // A name is the text between the backquotes of a list line; lines that don't start with a
    // dash, a space and a backquote are skipped. For an entry naming Coin the closing backquote is
    // at index 7, so substr(3, 7 - 3) gives the four letters. Without a closing backquote the rest
    // of the line is taken.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("- `", 0) == 0) names.push_back(line.substr(3, line.find('`', 3) - 3));
    return names;
}

// Kept by hand: a new sound needs its name here, spelled as AudioClip::Load expects it, and the
// count in the clip test raised with it.
const char* const kSoundTypes[] = {"BackgroundInGame",
                                   "BackgroundHome",
                                   "BackgroundCastle",
                                   "ButtonClick",
                                   "Win",
                                   "Lose",
                                   "OpenPopup",
                                   "HeroDrag",
                                   "HeroDrop",
                                   "HeroHit",
                                   "HeroCut",
                                   "HeroUpLevel",
                                   "HeroDie",
                                   "HeroYeah",
                                   "EnemyHit",
                                   "EnemyCut",
                                   "EnemyShoot",
                                   "EnemyBite",
                                   "OpenChest",
                                   "RescuePrincess",
                                   "BlockWallBreak",
                                   "CoinMove",
                                   "BuildItem",
                                   "HeroDownLevel",
                                   "EnemyDie",
                                   "HeroPickSword",
                                   "EnemyDogDie",
                                   "EnemyDie2",
                                   "EnemyDie3",
                                   "DemonAttack",
                                   "EnemyStart",
                                   "HeroHit2",
                                   "HeroHit3",
                                   "HeroCut2",
                                   "HeroCut3",
                                   "HeroPushWall",
                                   "BuildItemDone",
                                   "TowerLevelUp",
                                   "BearDie",
                                   "BearStart",
                                   "DragonDie",
                                   "DragonStart",
                                   "PickKey",
                                   "PickFood",
                                   "PickGloves",
                                   "PickShield",
                                   "DragonGoldDie",
                                   "DragonGoldAttack",
                                   "FireDie",
                                   "FireAttack",
                                   "PoliceStickDie",
                                   "PoliceStickAttack",
                                   "SpiderDie",
                                   "SpiderAttack",
                                   "YetiDie",
                                   "YetiAttack",
                                   "Knife",
                                   "Bomb",
                                   "Trap",
                                   "Bow",
                                   "ButtonStart",
                                   "Gloves",
                                   "Axe1",
                                   "Axe2",
                                   "EnemyGoblinDie",
                                   "PrincessStart",
                                   "BombGoblin",
                                   "KappaDie",
                                   "GoblinKappaAttack",
                                   "Elemental",
                                   "Mace",
                                   "Pollaxe",
                                   "Bow2",
                                   "IntroRunStart",
                                   "IntroCutEnemy",
                                   "IntroEnemyStart",
                                   "IntroEnemyDie",
                                   "IntroPrincessStart",
                                   "IntroPrincessScare",
                                   "IntroDragonStart",
                                   "IntroHeroJump",
                                   "IntroHeroFall",
                                   "IntroHeroFallInLove",
                                   "IntroDragonAttack",
                                   "IntroPrincessEnd",
                                   "IntroBackground",
                                   "IntroWolfDie",
                                   "IntroWolfStart",
                                   "IntroEnemySmile",
                                   "LuckySpinRotate",
                                   "LuckySpinHit",
                                   "TurkeyJump"};
}  // namespace

// Works from both sides: each name in the README must give a texture, and each kind written out
// below must be in the README. The first half alone would still pass if a picture and its README
// entry were removed together.
TEST_F(WindowTest, EveryListedPictureDrawsAndEveryKindHasOne) {
    const std::vector<std::string> names = ListedArt();
    // Guards the loop below, which would pass without checking anything if the README were missing
    // or its list format had changed.
    ASSERT_GT(names.size(), 150u);
    for (const std::string& name : names) {
        const auto* art = window->art().Get(name, 96, 96);
        // An ASSERT, because the next line reads through art and must not run on a null pointer.
        ASSERT_TRUE(art && art->texture) << name;
        EXPECT_GT(art->size.x, 0) << name;
    }
    // The kinds the game names must all be drawn: every enemy class and every room item kind.
    const std::set<std::string> listed(names.begin(), names.end());
    // These names are compared exactly, case included, with the README's. EXPECT lets the loop go
    // on, so one run reports all the kinds that have no picture.
    for (const char* kind : {"EnemyMelee",
                             "EnemyRange",
                             "EnemyHorn",
                             "EnemyDemon",
                             "EnemyGoblin",
                             "EnemyKappa",
                             "EnemyWolf",
                             "EnemyWolfGhost",
                             "EnemyBear",
                             "EnemyBunyip",
                             "EnemyWendigo",
                             "EnemyYeti",
                             "EnemyFire",
                             "EnemyPoliceStick",
                             "EnemySpider",
                             "EnemySpider2",
                             "EnemyGhost",
                             "EnemyDragon",
                             "EnemyDragonGold",
                             "EnemyDragonHead",
                             "EnemyIceDragon",
                             "EnemyJung",
                             "EnemyPoisonSnake",
                             "EnemyUmibozu",
                             "EnemyKraken",
                             "EnemyKraken1",
                             "EnemyKraken2",
                             "EnemyKraken3",
                             "EnemyKraken4",
                             "EnemyKraken5",
                             "EnemyKraken6",
                             "BrokenBrick",
                             "Chest",
                             "Sword",
                             "None",
                             "Gem",
                             "Gloves",
                             "Food",
                             "Shield",
                             "Key",
                             "Knife",
                             "Trap",
                             "HolyWater",
                             "Bomb",
                             "Bow",
                             "Axe",
                             "Lock",
                             "SwordJapan",
                             "Shuriken",
                             "SwordBlood",
                             "Claws",
                             "Ice",
                             "Fire",
                             "Electric",
                             "Poison",
                             "Mace",
                             "Bow2",
                             "Polllaxe",
                             "Hero",
                             "Princess",
                             "Background_Jav",
                             "Background_Sea",
                             "Blood",
                             "Hit",
                             "Thunder",
                             "Smoke",
                             "Explosion",
                             "Coin"})
        EXPECT_TRUE(listed.count(kind)) << kind << " has no picture";
    // Enemies look to the left, the hero to the right.
    EXPECT_TRUE(window->art().Find("EnemyBear")->facesLeft);
    EXPECT_FALSE(window->art().Find("Hero")->facesLeft);
    // An unknown name is answered with null, so callers can test for a picture before using it.
    EXPECT_EQ(window->art().Find("NoSuchPicture"), nullptr);
    // A name is not a path: joined to the art folder this one would lead back to the hero's
    // picture, and it must still find nothing.
    EXPECT_EQ(window->art().Find("../art/Hero"), nullptr);
}

// Load reports failure through an empty clip, so the same empty() test serves for the names that
// must load and for those that must not.
TEST(Sounds, EverySoundIdentifierHasAClip) {
    // Notices an entry lost from or added to the list; the loop below can only check the names
    // that are still in it.
    EXPECT_EQ(std::size(kSoundTypes), 92u);
    for (const char* name : kSoundTypes) EXPECT_FALSE(AudioClip::Load(name).empty()) << name;
    // As with pictures, stepping out of the folder and back in must not reach a clip, even though
    // plain Win loads.
    EXPECT_TRUE(AudioClip::Load("../sounds/Win").empty());
    EXPECT_TRUE(AudioClip::Load("NoSuchSound").empty());
}

// Takes one looping source through play, pause, resume and stop, and reads isPlaying after each
// change of state.
TEST_F(WindowTest, SoundPlaysThroughTheMixerAndLoopsUntilStopped) {
    // Without an open device the checks below would say nothing about the mixer, so the test ends
    // here if opening failed.
    ASSERT_TRUE(window->audioOpen());  // the dummy driver is a device that plays into nothing
    GameHost& h = *host;
    (void)h;
    GameObject* o = GameObject::Create("Music");
    AudioSource* music = o->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("BackgroundInGame");
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // A paused source counts as not playing, yet keeps its voice: UnPause alone brings it back,
    // without a second Play.
    music->Pause();
    EXPECT_FALSE(music->isPlaying());
    music->UnPause();
    EXPECT_TRUE(music->isPlaying());
    // The one-shot is started on the source that is already looping, so Stop has to leave the
    // source silent with both sounds just under way.
    music->PlayOneShot(AudioClip::Load("ButtonClick"));
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

// A missing sound device must not keep the window from opening: the silent backend takes over, and
// sources report the same states as with a real one.
TEST(Sounds, WithoutAnAudioDeviceTheGamePlaysOnSilently) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // No SDL driver has this name, so opening the sound device fails. It must be set before
    // Window::Open, which is where SDL looks for a driver.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    GameHost host;
    sdl::WindowOptions options;
    auto opened = sdl::Window::Open(options);
    // The result is dereferenced just below, which is allowed only when it holds a window; on
    // failure its error text is printed instead.
    ASSERT_TRUE(opened.ok()) << opened.error();
    const std::unique_ptr<sdl::Window> window = std::move(*opened);
    EXPECT_FALSE(window->audioOpen());
    // The cast does two jobs: it proves that the silent backend is the current one, and it gives
    // access to the record of what was played.
    auto* silent = dynamic_cast<SilentAudioBackend*>(&AudioBackend::Current());
    ASSERT_NE(silent, nullptr);
    GameObject* o = GameObject::Create("Music");
    AudioSource* music = o->AddComponent<AudioSource>();
    music->clip = AudioClip::Load("BackgroundHome");
    music->loop = true;
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    // The backend notes clips by name, the newest last, so back() is the clip that Play has just
    // asked for.
    EXPECT_EQ(silent->played.back(), "BackgroundHome");
    // A frame must still run and return true while a looping source is playing on the silent
    // backend.
    EXPECT_TRUE(window->Frame(host, 1.0 / 60));
    // Puts the working driver name back, because a later test in the same process would otherwise
    // inherit the one that cannot open.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// The game window opens the sound device only after its first frame: what was played before
// waits and starts then, paused and stopped voices included as they were left.
TEST(Sounds, SoundsAskedForBeforeTheDeviceOpensStartWhenItDoes) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Set again here rather than taken over from an earlier test; the last argument, 1, makes
    // setenv replace a value that is already there.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    GameHost host;
    sdl::WindowOptions options;
    // With this option Open returns while the device is still closed, which leaves time to start,
    // pause and stop sounds before there is a mixer.
    options.audioAfterFirstFrame = true;
    auto opened = sdl::Window::Open(options);
    ASSERT_TRUE(opened.ok()) << opened.error();
    const std::unique_ptr<sdl::Window> window = std::move(*opened);
    EXPECT_FALSE(window->audioOpen());
    // Makes a playing source on an object of its own, named after its clip. The returned pointer
    // is borrowed from that object, so it must not be deleted here.
    auto source = [](const char* clip, bool loop) {
        AudioSource* s = GameObject::Create(clip)->AddComponent<AudioSource>();
        s->clip = AudioClip::Load(clip);
        s->loop = loop;
        s->Play();
        return s;
    };
    // One source for each state a waiting sound can be in when the device opens: playing, paused
    // and stopped.
    AudioSource* music = source("BackgroundInGame", true);
    AudioSource* paused = source("BackgroundHome", true);
    AudioSource* stopped = source("ButtonClick", false);
    paused->Pause();
    stopped->Stop();
    EXPECT_TRUE(music->isPlaying());  // as far as the game can tell, it plays from the start
    EXPECT_FALSE(paused->isPlaying());
    // The device has to be open once two frames have run; the test does not fix which of the two
    // opens it.
    window->Frame(host, 1.0 / 60);
    window->Frame(host, 1.0 / 60);
    ASSERT_TRUE(window->audioOpen());
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(paused->isPlaying());
    // A sound stopped while it was waiting must not start late, when the device at last appears.
    EXPECT_FALSE(stopped->isPlaying());
    // Shows that the paused voice was carried over to the opened device and not dropped: UnPause
    // is enough to make it play.
    paused->UnPause();
    EXPECT_TRUE(paused->isPlaying());
    music->Stop();
    EXPECT_FALSE(music->isPlaying());
}

TEST_F(WindowTest, ArtIsRasterisedOnceForItsLargestSizeNotEveryFrame) {
    // A tall picture shown larger than the largest texture side: drawn once at the largest
    // size that fits, then reused (it used to be drawn again on every frame).
    const auto* first = window->art().Get("BackgroundJav", 4000, 7000);
    ASSERT_TRUE(first && first->texture);
    SDL_Texture* texture = first->texture;
    EXPECT_LE(first->pixelHeight, window->art().maxSide());
    EXPECT_EQ(window->art().maxSide(), 1680);  // 1.75 times the view's height
    EXPECT_EQ(window->art().Get("BackgroundJav", 4000, 7000)->texture, texture);
    // Shown smaller, the larger texture serves; shown larger within the limit, it grows.
    const auto* coin = window->art().Get("Coin", 200, 200);
    SDL_Texture* coinTexture = coin->texture;
    EXPECT_EQ(window->art().Get("Coin", 100, 100)->texture, coinTexture);
    EXPECT_GE(window->art().Get("Coin", 600, 600)->pixelWidth, 600);
}
