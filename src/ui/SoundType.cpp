/*
 * Maps a SoundType to its text name by using the numeric value as an index into a fixed table.
 */
#include "ui/SoundType.h"

#include <array>

namespace {
// Order matters: a name's position is the value it stands for, so ButtonClick belongs to value 3.
// Inserting or moving a name shifts the ones after it. Too many names fail to compile, but too few
// leave null entries at the end, which ToString cannot turn into a string.
constexpr std::array<const char*, kSoundTypeCount> kNames = {
    "BackgroundInGame", "BackgroundHome", "BackgroundCastle", "ButtonClick", "Win", "Lose",
    "OpenPopup", "HeroDrag", "HeroDrop", "HeroHit", "HeroCut", "HeroUpLevel",
    "HeroDie", "HeroYeah", "EnemyHit", "EnemyCut", "EnemyShoot", "EnemyBite",
    "OpenChest", "RescuePrincess", "BlockWallBreak", "CoinMove", "BuildItem", "HeroDownLevel",
    "EnemyDie", "HeroPickSword", "EnemyDogDie", "EnemyDie2", "EnemyDie3", "DemonAttack",
    "EnemyStart", "HeroHit2", "HeroHit3", "HeroCut2", "HeroCut3", "HeroPushWall",
    "BuildItemDone", "TowerLevelUp", "BearDie", "BearStart", "DragonDie", "DragonStart",
    "PickKey", "PickFood", "PickGloves", "PickShield", "DragonGoldDie", "DragonGoldAttack",
    "FireDie", "FireAttack", "PoliceStickDie", "PoliceStickAttack", "SpiderDie", "SpiderAttack",
    "YetiDie", "YetiAttack", "Knife", "Bomb", "Trap", "Bow",
    "ButtonStart", "Gloves", "Axe1", "Axe2", "EnemyGoblinDie", "PrincessStart",
    "BombGoblin", "KappaDie", "GoblinKappaAttack", "Elemental", "Mace", "Pollaxe",
    "Bow2", "IntroRunStart", "IntroCutEnemy", "IntroEnemyStart", "IntroEnemyDie", "IntroPrincessStart",
    "IntroPrincessScare", "IntroDragonStart", "IntroHeroJump", "IntroHeroFall", "IntroHeroFallInLove", "IntroDragonAttack",
    "IntroPrincessEnd", "IntroBackground", "IntroWolfDie", "IntroWolfStart", "IntroEnemySmile", "LuckySpinRotate",
    "LuckySpinHit", "TurkeyJump",
};
}  // namespace

std::string ToString(SoundType type) {
    const auto i = static_cast<size_t>(type);
    // A value outside the table comes back as its number in text. A negative one becomes a huge
    // index and takes the same path.
    return i < kNames.size() ? kNames[i] : std::to_string(static_cast<int>(type));
}
