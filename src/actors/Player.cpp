#include "actors/Player.h"

#include <algorithm>
#include <cmath>

#include "actors/AttackEventHandle.h"
#include "actors/Effects.h"
#include "actors/EnemyKinds.h"
#include "actors/GemHandles.h"
#include "actors/HeroLooks.h"
#include "actors/Item.h"
#include "actors/ItemChest.h"
#include "actors/ItemEquip.h"
#include "actors/ItemTeleport.h"
#include "actors/PlayerDragTranslate.h"
#include "actors/Princess.h"
#include "actors/UtilSkeleton.h"
#include "data/Data.h"
#include "level/LevelData.h"
#include "level/LevelMap.h"
#include "level/RoomPicker.h"
#include "level/RoomTower.h"
#include "level/Tower.h"
#include "platform/GameHost.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Vibration.h"
#include "ui/SoundController.h"

namespace {
void Sound(SoundType t) { SoundController::PlayOnceStatic(t); }
// Fills the field only when it is still empty, so a part assigned beforehand wins. A missing child
// leaves it null, which is why the parts are tested before use.
template <typename T>
void Find(vd::GameObject& o, const char* name, T*& field) {
    if (field) return;
    if (vd::Transform* t = o.transform().Find(name)) field = t->gameObject().GetComponent<T>();
}
void FindObject(vd::GameObject& o, const char* name, vd::GameObject*& field) {
    if (field) return;
    if (vd::Transform* t = o.transform().Find(name)) field = &t->gameObject();
}
// The effect on the hero when a foe's blow lands, or when a foe's number is taken from the hero's.
void PlayHitOnHero(Player& hero, HeroHitEffect hit) {
    switch (hit) {
        case HeroHitEffect::HitKappa: PlayEffect(hero.effectHitKappa); return;
        case HeroHitEffect::Bomb:
            PlayEffect(hero.effectBomb);
            Sound(SoundType::BombGoblin);
            return;
        case HeroHitEffect::Hit: PlayEffect(hero.effectHit); return;
    }
}
}  // namespace

// --- set-up ----------------------------------------------------------------------------

void Player::Awake() {
    vd::GameObject& o = gameObject();
    if (!skeleton) skeleton = o.GetComponent<vd::SkeletonAnimation>();
    if (!rigid2D) rigid2D = o.GetComponent<vd::Rigidbody2D>();
    Find(o, "Body", coll2D);
    Find(o, "Feet", groundCollider);
    Find(o, "Search", searchTargetCollider);
    Find(o, "Label", txtDamage);
    if (!selectableByFinger) selectableByFinger = o.GetComponent<vd::SelectableByFinger>();
    if (!dragTranslate) dragTranslate = o.GetComponent<PlayerDragTranslate>();
    if (!attackHandle) attackHandle = o.GetComponent<AttackEventHandle>();
    if (!canvas) canvas = o.GetComponent<vd::Canvas>();
    FindObject(o, "effectIncreaseDamge", effectIncreaseDamge);
    FindObject(o, "effectBlood", effectBlood);
    FindObject(o, "effectHit", effectHit);
    FindObject(o, "effectHitKappa", effectHitKappa);
    FindObject(o, "effectFingerPress", effectFingerPress);
    FindObject(o, "effectBomb", effectBomb);
    FindObject(o, "effectPickSword", effectPickSword);
    FindObject(o, "effectKillWolfGhost", effectKillWolfGhost);
    FindObject(o, "effectFadeIn", effectFadeIn);
    FindObject(o, "effectFadeOut", effectFadeOut);
    FindObject(o, "effectHitEnemy", effectHitEnemy);
    Unit::Awake();
}

void Player::Start() {
    if (dragTranslate) dragTranslate->valiateAction = [this] { ValidateChooseRoom(); };
    if (LevelMap* map = levelMap())
        _tapped = map->Picker().tapped.Connect([this](RoomTower& room) { FlashToSlot(&room); });
    if (attackHandle) attackHandle->Initialize([this] { OnAttackByEvent(); }, [this] { OnEndAttackByEvent(); });
    // The empty name adds no sword; it only puts the names already in the list onto the skeleton.
    if (!swordNames.empty()) ChangeSword("");
    // Must come before the first drag: it records the place to which a failed drop returns the
    // hero.
    UpdateDefault();
    StartDragTurn();
}

LevelMap* Player::levelMap() const { return Level(); }

void Player::UpdateDefault() {
    _defaultPosition = transform().localPosition();
    vd::Transform* p = transform().parent();
    _defaultRoom = p ? p->gameObject().GetComponent<RoomTower>() : nullptr;
}

void Player::ResetPlayerState() {
    // The parent goes first, because the saved position is local to that room.
    if (_defaultRoom) transform().SetParent(&_defaultRoom->transform(), false);
    transform().SetLocalPosition(_defaultPosition);
}

void Player::StartDragTurn() {
    turn = ETurn::Drag;
    _countdownAttack = countdownAttack;
    if (LevelContext* c = Context()) c->tutorialStep.Raise(TutorialStep::StartRound);
    if (_parentRoom)
        if (auto* box = _parentRoom->gameObject().GetComponent<vd::BoxCollider2D>()) box->SetEnabled(false);
}

// While the finger holds the hero, gravity must not pull it down and its colliders must not touch
// floors or foes. OnDeSelected is the exact reverse, and both a successful and a failed drop go
// through it.
void Player::OnSelected() {
    if (rigid2D) rigid2D->SetGravityScale(0);
    for (vd::Collider2D* c : {coll2D, groundCollider, searchTargetCollider})
        if (c) c->SetEnabled(false);
    if (LevelContext* c = Context()) c->slicer.Raise(true);
}

void Player::OnDeSelected() {
    if (rigid2D) rigid2D->SetGravityScale(1);
    for (vd::Collider2D* c : {coll2D, groundCollider, searchTargetCollider})
        if (c) c->SetEnabled(true);
    if (LevelContext* c = Context()) c->slicer.Raise(false);
}

// --- turns ---------------------------------------------------------------------------------

void Player::Update() {
    const LevelContext* c = Context();
    if (!c) return;
    // Outside play only a waiting hero stops here; a turn already under way, such as a fight, is
    // allowed to finish.
    if (c->gameState != EGameState::Playing && (turn == ETurn::None || turn == ETurn::Drag)) return;
    if (State() == EUnitState::Invalid) return;
    _countdownAttack = std::max(0.0f, _countdownAttack - vd::Time::deltaTime());
    if (_countdownAttack > 0) return;
    // The countdown has already run by this point, so the search starts on the first frame after
    // the hold is lifted.
    if (c->onboarding) return;
    SearchTarget();
}

void Player::OnPointerDown(const vd::PointerEventData&) {
    const LevelContext* c = Context();
    if (!c || c->gameState != EGameState::Playing || turn != ETurn::Drag) return;
    PlayEffect(effectFingerPress);
    Sound(SoundType::HeroDrag);
    _isMouseUpDragDetected = false;
    OnSelected();
    if (selectableByFinger)
        if (vd::PointerInput* input = vd::PointerInput::Current()) selectableByFinger->SelectFor(input->finger());
}

void Player::OnPointerUp(const vd::PointerEventData&) {
    const LevelContext* c = Context();
    if (!c || c->gameState != EGameState::Playing || turn != ETurn::Drag) return;
    Sound(SoundType::HeroDrop);
    if (dragTranslate && dragTranslate->DragTranslateFlag()) {
        dragTranslate->SetDragTranslateFlag(false);
        LevelMap* map = levelMap();
        vd::PointerInput* input = vd::PointerInput::Current();
        RoomTower* room = nullptr;
        if (map) {
            map->Picker().Clear();
            if (input) room = map->Picker().DropTarget(input->position());
        }
        if (room && TutorialAllows(*room)) {
            MoveToSlot(room);
            turn = ETurn::None;
            return;
        }
        _isMouseUpDragDetected = false;
        ResetPlayerState();
    } else {
        _isMouseUpDragDetected = false;
    }
    OnDeSelected();
    if (selectableByFinger) selectableByFinger->Deselect();
}

void Player::ValidateChooseRoom() {
    LevelMap* map = levelMap();
    vd::PointerInput* input = vd::PointerInput::Current();
    if (map && input) map->Picker().Follow(input->position());
}

// Shared by the drop and the tap. It moves the hero, updates both towers, and arms the landing
// check that starts the search.
void Player::MoveToSlot(RoomTower* parentRoom) {
    _parentRoom = parentRoom;
    LevelMap* map = levelMap();
    VisitTower* vt = map ? map->visitTower() : nullptr;
    HomeTower* home = map ? map->homeTower : nullptr;
    vd::Transform* p = transform().parent();
    RoomTower* left = p ? p->gameObject().GetComponent<RoomTower>() : nullptr;
    // Worked out before the hero changes parent, since the old room is found through that parent.
    // Only a room of the visited tower with no enemy, item or princess left is given up; leaving a
    // room of the home tower changes nothing.
    const bool giveUp = left && vt && std::find(vt->slots.begin(), vt->slots.end(), left) != vt->slots.end() &&
                        left->IsClearEnemyInRoom() && !left->IsContaintItem() && !left->IsContaintPrincess();
    transform().SetParent(&parentRoom->transform(), false);
    if (parentRoom->spawnPoint) transform().SetLocalPosition(parentRoom->spawnPoint->localPosition());
    // From now on a failed drop returns the hero to this new room, not to the one it left.
    UpdateDefault();
    if (giveUp) {
        // The hero has already moved out, so it is no longer a child of the room being removed.
        // The home tower gains a floor for the one taken.
        vt->RemoveSlot(left, {}, 0.5f);
        if (home) home->AddSlot();
    }
    if (vt) vt->RefreshRoom();
    if (home) home->RefreshRoom();
    OnDeSelected();
    if (selectableByFinger) selectableByFinger->Deselect();
    _isMouseUpDragDetected = true;
    if (LevelContext* c = Context()) c->tutorialStep.Raise(TutorialStep::Moved);
}

bool Player::TutorialAllows(const RoomTower& room) {
    const LevelContext* c = Context();
    LevelMap* map = levelMap();
    VisitTower* vt = map ? map->visitTower() : nullptr;
    if (!c || c->tutorialRoom < 0 || !vt) return true;
    const auto& slots = vt->slots;
    const auto at = std::find(slots.begin(), slots.end(), &room);
    return at != slots.end() && at - slots.begin() == c->tutorialRoom;
}

void Player::FlashToSlot(RoomTower* parentRoom) {
    if (turn != ETurn::Drag || !parentRoom || !TutorialAllows(*parentRoom)) return;
    turn = ETurn::None;
    PlayEffect(effectFadeIn);
    Anim("FadeOut", false);
    After(0.5f, [this, parentRoom] {
        MoveToSlot(parentRoom);
        PlayEffect(effectFadeOut);
        Anim("FadeIn", false);
    });
}

void Player::OnCollisionEnter2D(const vd::Collision2D& c) {
    // Only the landing after a drop starts the search: a later touch of the same floor
    // (the room shifting as the tower closes a gap) must not restart a running turn.
    if (!_isMouseUpDragDetected || !_parentRoom || c.otherCollider != _parentRoom->floor) return;
    if (turn == ETurn::None) turn = ETurn::Searching;
}

void Player::KillSequence() {
    if (sequence) sequence->Kill();
    sequence.reset();
}

// --- search ---------------------------------------------------------------------------------

void Player::SearchTarget() {
    if (turn != ETurn::Searching || !searchTargetCollider) return;
    _cachedSearchCollider = vd::Physics2D::OverlapCollider(*searchTargetCollider, searchTargetMark, true);
    // The floor and the hero's own body and feet also overlap the search area. Left in, they would
    // keep the list from ever being empty, and the hero would never get back to the drag turn.
    std::erase_if(_cachedSearchCollider, [this](vd::Collider2D* c) {
        return c->gameObject().CompareTag("Ground") || c == coll2D || c == groundCollider;
    });
    if (_cachedSearchCollider.empty()) {
        StartDragTurn();
        return;
    }
    const float heroX = transform().position().x;
    int best = -1;
    // Nearest wins, measured along x only: with the hero at 2 and targets at 3.5 and 0.8, the
    // distances are 1.5 and 1.2, so the second is chosen. On a tie the first found stays. Anything
    // 1000 or more away is not considered.
    float bestDistance = 1000;
    for (size_t i = 0; i < _cachedSearchCollider.size(); ++i) {
        vd::Collider2D* c = _cachedSearchCollider[i];
        vd::Transform* parent = c->transform().parent();
        // The collider sits on a child, so the parent's position is taken as that of the unit or
        // item.
        const float x = parent ? parent->position().x : c->transform().position().x;
        const float d = std::fabs(x - heroX);
        IUnit* u = c->gameObject().GetComponentInParent<IUnit>();
        const bool candidate = !u || u->State() != EUnitState::Invalid;
        if (candidate && d < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    // With no candidate the first collider is taken anyway. If it belongs to an invalid unit, the
    // check below drops it and the turn stays Searching, so the next frame tries again.
    vd::Collider2D* chosen = _cachedSearchCollider[best < 0 ? 0 : best];
    if (chosen == coll2D) return;
    _target = chosen->gameObject().GetComponentInParent<Unit>();
    if (_target) {
        if (_target->State() == EUnitState::Invalid) {
            _target = nullptr;
            return;
        }
        if (_target->Type() == EUnitType::Princess) Rescue();
        else if (_target->Type() == EUnitType::Enemy) Fight();
        return;
    }
    _itemTarget = chosen->gameObject().GetComponentInParent<Item>();
    if (!_itemTarget || _itemTarget->State() == EUnitState::Invalid || turn == ETurn::MoveToItem) {
        _itemTarget = nullptr;
        return;
    }
    // SearchTarget works only in the Searching turn, so this also stops further searches while the
    // hero walks. An older move of the hero is killed so that two tweens do not pull at it.
    turn = ETurn::MoveToItem;
    vd::Tweens::Kill(&transform());
    if (_itemTarget->Type() == EUnitType::Item) ItemApproach();
    else if (_itemTarget->Type() == EUnitType::Gem) GemApproach();
}

bool Player::Subtracts(const Unit* u) const { return u && u->ShowsNegativeNumber(); }

// --- the fight --------------------------------------------------------------------------------

void Player::Fight() {
    Unit* target = _target;
    // AttackByEvent can search again before the countdown is over. Returning with the turn
    // unchanged leaves the fight to a later Update.
    if (target->State() != EUnitState::Normal || _countdownAttack > 0) return;
    turn = ETurn::Attacking;
    _countdownAttack = countdownAttack;
    // The outcome is settled once, before either side acts, and kept: the blow lands later, from
    // the animation's event, and must use the numbers the fight began with.
    _fight = FightOutcome::Against(Damage(), *target);
    _flagAttack = _fight.heroWins;
    if (!_flagAttack) {
        hasBloodEnemy = false;
        PlayAttack();
        // In a lost fight the hero still swings, but OnAttackByEvent ignores the blow. The loss
        // itself runs from the foe's callback.
        target->OnAttack(Damage(), [this] { BeingAttackedCallback(); });
        return;
    }
    hasBloodEnemy = true;
    target->OnAttack(Damage(), {});
    if (!Subtracts(target)) {
        PlayAttack();
        return;
    }
    // An enemy whose number counts against the hero: the hit shows first, the hero strikes later.
    const HeroHitEffect hit = Enemy::LookOf(target).HeroHit;
    // The hit shows after 0.3 seconds and the hero strikes at 1.8. The new number is set right
    // away, below, and OnAttackByEvent skips its own change for such a foe, so it is not applied
    // twice.
    auto seq = MakeSequence();
    seq->AppendInterval(0.3f)->AppendCallback([this, hit] {
        PlayHitOnHero(*this, hit);
        Anim("Die2", false);
        Sound(SoundType::GoblinKappaAttack);
    });
    seq->AppendInterval(1.5f)->AppendCallback([this] { PlayAttack(); });
    const int old = Damage();
    SetDamage(_fight.heroAfter);
    FlyLabel(target, old, Damage());
}

// Display only: the hero's power is already set when this runs. The foe's label flies to the
// hero's, which then jumps to the new number. If either label is missing, the flight is left out.
void Player::FlyLabel(Unit* from, int oldNumber, int newNumber) {
    vd::Text* label = from->TxtDamage();
    if (!label || !txtDamage) {
        CountLabel(oldNumber, newNumber, 0);
        return;
    }
    // As a child of the hero the label no longer depends on the foe's object, which may be gone
    // before the flight ends.
    label->transform().SetParent(&transform(), true);
    label->gameObject().SetActive(true);
    vd::Text* mine = txtDamage;
    vd::Tweens::DOMove(label->transform(), mine->transform().position(), 0.5f)
        ->SetEase(vd::Ease::InCubic)
        ->OnComplete([this, label, mine, oldNumber, newNumber] {
            vd::Tweens::DOPunchScale(mine->transform(), {1.1f, 1.1f, 1.1f}, 0.3f, 0, 1);
            CountLabel(oldNumber, newNumber, 0);
            label->gameObject().SetActive(false);
        });
}

void Player::CountLabel(int from, int to, float duration) {
    if (!txtDamage) return;
    vd::Text* label = txtDamage;
    // The callback holds the label and not the hero, and the link ties the tween to the label's
    // object, so it does not write to a label that is gone.
    vd::Tweens::DOCounter(from, to, duration, [label](int v) { label->text = Unit::FormatNumber(v); })
        ->SetTarget(label)
        ->SetLink(&label->gameObject());
}

void Player::OnAttackByEvent() {
    Unit* target = _target;
    if (!target) return;
    // Read before SetDamage, since the label needs the old number to count from.
    const int old = Damage();
    if (!_flagAttack) return;
    target->CollectPickup();
    target->OnBeingAttacked();
    if (Subtracts(target)) return;
    SetDamage(_fight.heroAfter);
    After(0.05f, [this] { PlayEffect(effectIncreaseDamge); });
    FlyLabel(target, old, Damage());
}

// Winning claws puts three timed steps between the attack and the next decision. All three delays
// count from now, not from each other, so the turn goes on after 0.8 seconds.
void Player::OnEndAttackByEvent() {
    PlayIdle(false);
    if (!Enemy::LookOf(_target).GivesClaws) {
        AttackByEvent();
        return;
    }
    After(0.3f, [this] { Anim("PickClaws", false); });
    After(0.6f, [this] { PlayEffect(effectKillWolfGhost); });
    After(0.8f, [this] {
        EquipType = ItemType::Claws;
        ChangeSword(skinWolfGhost);
        PlayIdle(false);
        AttackByEvent();
    });
}

void Player::AttackByEvent() {
    LevelMap* map = levelMap();
    VisitTower* vt = map ? map->visitTower() : nullptr;
    RoomTower* room = vt ? vt->RoomContaining(this) : nullptr;
    // While anything is left in the room the hero goes on by itself, without a new drag. The
    // search is called directly, so the next target is looked for in this same frame.
    if (room && (!room->IsClearEnemyInRoom() || room->IsContaintItem() || room->IsContaintPrincess())) {
        turn = ETurn::Searching;
        SearchTarget();
        return;
    }
    StartDragTurn();
    // A further tower comes before any win: clearing one tower of several only brings on the next.
    // After the last, the level is won only if its condition passes IsWinCondition; otherwise the
    // hero stays in the drag turn.
    if (!vt || !vt->IsClearTower()) return;
    if (map->hasNewVisitTower()) {
        map->ChangeToNewVisitTower();
    } else if (IsWinCondition(map->condition)) {
        PlayWin(false);
        ReportWin();
    }
}

void Player::ReportWin() {
    if (LevelContext* c = Context()) c->heroWon.Raise();
}

void Player::ReportLoss() {
    if (LevelContext* c = Context()) c->heroLost.Raise();
}

void Player::BeingAttackedCallback() {
    PlayHitOnHero(*this, Enemy::LookOf(_target).HeroHit);
    const int old = Damage();
    SetDamage(0);
    if (txtDamage) {
        vd::Text* label = txtDamage;
        // The count takes 0.5 seconds and the loss is reported at 0.6, so the player sees the
        // number reach 0 first.
        vd::Tweens::DOCounter(old, 0, 0.5f, [label](int v) { label->text = Unit::FormatNumber(v); })
            ->SetTarget(label)
            ->SetLink(&label->gameObject())
            ->OnComplete([label] { label->text = Unit::FormatNumber(0); });
    }
    // An invalid hero is skipped by Update, so no new search can start while the death plays.
    SetState(EUnitState::Invalid);
    PlayDead();
    sequence = After(0.6f, [this] { ReportLoss(); });
}

// Returns false when the hero dies of the change, which also reports the loss. An amount of 0
// gives no sound or effect but still refreshes the label.
bool Player::IncreaseDamage(int64_t amount) {
    const int old = Damage();
    if (amount > 0) {
        Sound(SoundType::HeroUpLevel);
        PlayEffect(effectPickSword);
    }
    // The sum is made in 64 bits: a power of 2147483000 plus 1000 would overflow an int before
    // SaturatePower could limit it.
    SetDamage(SaturatePower(int64_t{Damage()} + amount));
    CountLabel(old, Damage(), 0.5f);
    if (Damage() > 0) return true;
    Sound(SoundType::HeroDownLevel);
    SetState(EUnitState::Invalid);
    turn = ETurn::None;
    PlayDead();
    ReportLoss();
    return false;
}

// --- the princess ------------------------------------------------------------------------------

void Player::Rescue() {
    Unit* target = _target;
    if (target->State() != EUnitState::Normal || _countdownAttack > 0) return;
    turn = ETurn::SavingPrincess;
    _countdownAttack = countdownAttack;
    // Both positions are local, so the distance means something only while hero and princess share
    // a parent. From 80 units on, the hero first walks to the room's local x of 0.
    if (std::fabs(target->transform().localPosition().x - transform().localPosition().x) < 80) {
        DoRescue();
        return;
    }
    PLayMove(true);
    vd::Tweens::DOLocalMoveX(transform(), 0, 0.5f)->SetEase(vd::Ease::Linear)->OnComplete([this] { DoRescue(); });
}

void Player::DoRescue() {
    auto* princess = dynamic_cast<Princess*>(_target.get());
    if (!princess) return;
    // Without the key the hero goes back to waiting, so that the player can send it for one, and
    // the keys in the tower jump as a hint. The turn is set directly, so no new tutorial round is
    // raised.
    if (!hasKey && princess->LockObj()) {
        turn = ETurn::Drag;
        PlayIdle(false);
        AddJumpAnimation();
        return;
    }
    PlayUseItem(ItemType::None);
    // The locks fade after one second and the win is reported a second after that. The turn stays
    // SavingPrincess throughout, so the hero does not search meanwhile.
    After(1, [this, princess] {
        for (vd::Image* lock : {princess->LockObj(), princess->LockObj2()})
            if (lock) vd::Tweens::DOFade(*lock, 0, 0.3f);
        princess->PlayWin(false);
        After(1, [this] { ReportWin(); });
        GiveFlower();
    });
}

void Player::AddJumpAnimation() {
    LevelMap* map = levelMap();
    VisitTower* vt = map ? map->visitTower() : nullptr;
    if (!vt) return;
    for (RoomTower* room : vt->slots)
        for (IRoomItem* item : room->items)
            if (auto* equip = dynamic_cast<ItemEquip*>(item); equip && equip->EquipType == ItemType::Key)
                equip->AddJumpAnimation();
}

// --- items -------------------------------------------------------------------------------------

void Player::ItemApproach() {
    Item* item = _itemTarget;
    if (std::fabs(item->transform().localPosition().x - transform().localPosition().x) < 110) {
        UseItem(ELevelCondition::CollectChest);
        return;
    }
    PLayMove(true);
    float x = item->transform().position().x;
    // The hero stops to the left of the item, but walks right onto a teleport. For an item at x 5
    // it stops at 4, at 4.5 for a broken brick and at 5 for a teleport.
    if (!dynamic_cast<ItemTeleport*>(item)) x -= item->EquipType == ItemType::BrokenBrick ? 0.5f : 1.0f;
    vd::Tweens::DOMoveX(transform(), x, 0.5f)->SetEase(vd::Ease::Linear)->OnComplete([this] {
        UseItem(ELevelCondition::CollectChest);
    });
}

// Unlike with other items, the hero walks to the room's local x of 0 and not to the gem. The goal
// passed on is CollectGold, so a gem can end only a level with that condition.
void Player::GemApproach() {
    Item* item = _itemTarget;
    if (std::fabs(item->transform().localPosition().x - transform().localPosition().x) < 110) {
        UseItem(ELevelCondition::CollectGold);
        return;
    }
    PLayMove(true);
    vd::Tweens::DOLocalMoveX(transform(), 0, 0.5f)->SetEase(vd::Ease::Linear)->OnComplete([this] {
        UseItem(ELevelCondition::CollectGold);
    });
}

void Player::UseItem(ELevelCondition goal) {
    Item* item = _itemTarget;
    if (!item) {
        // Without this the hero would stay in MoveToItem for good, as nothing else would set the
        // turn back.
        if (turn == ETurn::MoveToItem) ResumeSearching();  // the item went while the hero walked to it
        return;
    }
    if (dynamic_cast<ItemTeleport*>(item)) {
        // The teleport hands the turn back itself once the hero is through.
        Anim("Teleport", false);
        const vd::Ref<Item> used = item;
        After(0.5f, [this, used] {
            // The item is held weakly because it may vanish within the half second; then the hero
            // takes the turn back itself.
            if (Item* it = used) it->Collect(this);
            else ResumeSearching();
        });
        return;
    }
    if (!hasKey && dynamic_cast<ItemChest*>(item)) {
        turn = ETurn::Drag;
        PlayIdle(false);
        AddJumpAnimation();
        return;
    }
    turn = ETurn::UsingItem;
    const ItemType kind = item->EquipType;
    PlayUseItem(kind);
    // Collecting is due no later than the goal check: 0.2 against 0.5 seconds for a sword, 0
    // against 1.2 for a bow, 0.5 against 1.2 for a trap.
    const float goalDelay =
        (kind == ItemType::BrokenBrick || kind == ItemType::Trap || kind == ItemType::Bow) ? 1.2f : 0.5f;
    const float collectDelay = (kind == ItemType::Sword || kind == ItemType::SwordBlood) ? 0.2f
                               : kind == ItemType::Bow                                   ? 0.0f
                                                                                         : 0.5f;
    // A trap removes itself before the goal check runs: both steps hold the item weakly.
    const vd::Ref<Item> used = item;
    After(goalDelay, [this, goal, used] { GoalCheck(goal, used); });
    After(collectDelay, [this, used] {
        if (Item* it = used) it->Collect(this);
    });
}

void Player::GoalCheck(ELevelCondition goal, Item* item) {
    LevelMap* map = levelMap();
    // The item may be null by now. For a chest goal the cast then fails and the search goes on; a
    // gold goal does not look at the item at all.
    if (!map || map->condition != goal || (goal == ELevelCondition::CollectChest && !dynamic_cast<ItemChest*>(item))) {
        ResumeSearching();
        return;
    }
    After(1, [this] { ReportWin(); });
    PlayWin(true);
}

// Only sets the turn and leaves the search to Update, which finds the next target or, in an empty
// room, starts the drag turn. The change of tower is checked here too, because this way back does
// not pass through AttackByEvent.
void Player::ResumeSearching() {
    turn = ETurn::Searching;
    PlayIdle(false);
    LevelMap* map = levelMap();
    VisitTower* vt = map ? map->visitTower() : nullptr;
    if (vt && vt->IsClearTower() && map->hasNewVisitTower()) map->ChangeToNewVisitTower();
}

// --- looks --------------------------------------------------------------------------------------

void Player::Anim(const std::string& name, bool loop) { UtilSkeleton::Play(skeleton, name, loop); }

void Player::PlayIdle(bool) {
    const LevelContext* c = Context();
    // Delayed steps can still call this after the hero has died; the check keeps them from
    // replacing the death pose with the idle one.
    if ((c && c->gameState == EGameState::Lose) || IsDie) return;
    Anim(Data::Get(keys::CurrentSkinHero) == skinLess ? "Idle2" : "Idle", true);
}

void Player::PLayMove(bool) { Anim(IsArmedKind(EquipType) ? "RunKiem" : "Run", true); }

void Player::PlayAttack() {
    HeroLooks::PlayAttack(*this);
    // Every attack ends in a short vibration, when the player has it switched on.
    if (Data::Get(keys::VibrateState)) After(0.5f, [] { vd::Vibration::Vibrate(100); });
}

void Player::PlayBloodEnemy(const std::string& attack) { HeroLooks::PlayBloodEnemy(*this, attack); }

void Player::PlayDead() {
    // A foe may leave the hero in a death pose of its own (frozen, burnt).
    const std::string& pose = Enemy::LookOf(_target).HeroDeath;
    if (!pose.empty()) {
        Anim(pose, false);
    } else {
        Sound(SoundType::HeroDie);
        // The upper bound is exclusive, so this is 0 or 1, an even choice between the two poses.
        // The result is kept in IsDie3.
        const bool three = vd::Random::Range(0, 2) == 1;
        Anim(three ? "Die3" : "Die", false);
        IsDie3 = three;
    }
    IsDie = true;
}

void Player::PlayWin(bool) {
    const char* wins[] = {"Win", "Win2", "Win3"};
    Anim(wins[vd::Random::Range(0, 3)], true);
    Sound(SoundType::HeroYeah);
}

void Player::PlayLose(bool) { Anim("Die", true); }

// While the rescue party's time is still running the hero gets a medal; after that it sits, in the
// pose that fits the current skin.
void Player::GiveFlower() {
    if (Data::TimeToRescueParty().TotalMilliseconds() > 0) Anim("GetMedal", true);
    else Anim(Data::Get(keys::CurrentSkinHero) == skinLess ? "Sit2" : "Sit", true);
}

void Player::PlayUseItem(ItemType type) { HeroLooks::PlayUseItem(*this, type); }

// Names pile up: each new sword is added to the end, even if it is already there, and the whole
// list goes to the skeleton. With an empty list the looks stay as they are.
void Player::ChangeSword(const std::string& swordName) {
    if (!swordName.empty()) swordNames.push_back(swordName);
    if (swordNames.empty()) return;
    UtilSkeleton::ChangeSword(skeleton, swordNames, Data::Get(keys::CurrentSkinHero));
}
