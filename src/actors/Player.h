// The hero, the one actor the player controls. A single field, the turn, says
// which phase it is in: waiting for the player's drag or tap (Drag), falling
// into a room (None), looking for the nearest live target (Searching),
// fighting (Attacking), walking to or using an item (MoveToItem, UsingItem) or
// rescuing the princess (SavingPrincess). Fights are decided when they start
// (FightOutcome: strictly greater wins); the animations' hit and end events
// then play out the decision. Emptied rooms move from the enemy tower to the
// hero's tower as the hero is sent on. The hero speaks to the level flow only
// through its level's context (won, lost, tutorial steps, the slicer) and
// leaves the choice of room to the level's room picker.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "actors/ItemType.h"
#include "level/FightOutcome.h"
#include "level/Unit.h"
#include "platform/FingerSelection.h"
#include "platform/Physics2D.h"
#include "platform/PointerInput.h"
#include "platform/Ref.h"
#include "platform/Signal.h"
#include "platform/SkeletonAnimation.h"
#include "platform/Tween.h"

class AttackEventHandle;
class Item;
class LevelMap;
class PlayerDragTranslate;
class RoomTower;

enum class ETurn : int32_t {
    None = 0,
    Drag = 1,
    Searching = 2,
    Attacking = 3,
    UsingItem = 4,
    MoveToItem = 5,
    SavingPrincess = 6
};

class Player : public Unit,
               public IAnim,
               public vd::IContactHandler,
               public vd::IPointerDownHandler,
               public vd::IPointerUpHandler {
public:
    // Design-time settings (found by their child names when not set).
    vd::SkeletonAnimation* skeleton = nullptr;
    vd::Rigidbody2D* rigid2D = nullptr;
    vd::Collider2D* coll2D = nullptr;
    vd::Collider2D* groundCollider = nullptr;
    vd::Collider2D* searchTargetCollider = nullptr;
    vd::SelectableByFinger* selectableByFinger = nullptr;
    PlayerDragTranslate* dragTranslate = nullptr;
    int searchTargetMark = ~0;
    AttackEventHandle* attackHandle = nullptr;
    float countdownAttack = 1.25f;
    std::string skinLess = "Hero21";
    std::string skinWolfGhost = "ClawsWolfGhost";
    ItemType EquipType = ItemType::None;
    // Effects, child objects named after the field.
    vd::GameObject *effectIncreaseDamge = nullptr, *effectBlood = nullptr, *effectHit = nullptr,
                   *effectHitKappa = nullptr, *effectFingerPress = nullptr, *effectBomb = nullptr,
                   *effectPickSword = nullptr, *effectKillWolfGhost = nullptr, *effectFadeIn = nullptr,
                   *effectFadeOut = nullptr, *effectHitEnemy = nullptr;

    bool IsDie = false;
    bool IsDie3 = false;
    std::vector<std::string> swordNames;
    bool hasKey = false;
    bool hasBloodEnemy = false;

    ETurn Turn() const { return turn; }
    bool AwaitsPlayer() const override { return turn == ETurn::Drag; }
    EUnitType Type() const override { return EUnitType::Hero; }
    const char* KindName() const override { return "Player"; }
    LevelMap* levelMap() const;
    Unit* Target() const { return _target; }
    Item* ItemTarget() const { return _itemTarget; }
    float CountdownLeft() const { return _countdownAttack; }
    RoomTower* ParentRoom() const { return _parentRoom; }

    void SetParentRoom(RoomTower* parentRoom) { _parentRoom = parentRoom; }
    void UpdateDefault();
    void ResetPlayerState();
    void StartDragTurn();
    void StartSearchingTurn() { turn = ETurn::Searching; }
    void StartMoveToItemTurn() { turn = ETurn::MoveToItem; }
    void OnSelected();
    void OnDeSelected();
    // While dragged: the level's room picker lights the room under the finger.
    void ValidateChooseRoom();
    void MoveToSlot(RoomTower* parentRoom);
    void FlashToSlot(RoomTower* parentRoom);
    // Whether a tutorial step lets the hero go to `room`: a step that points at a room takes only it.
    bool TutorialAllows(const RoomTower& room);
    void KillSequence();

    // Search and combat.
    void SearchTarget();
    void OnAttackByEvent();
    void OnEndAttackByEvent();
    void BeingAttackedCallback();
    // Adds `damage` (may be negative) to the power number; false when the hero died of it.
    // Adds `damage` (saturating at the power range); false when the hero falls to 0 or below.
    bool IncreaseDamage(int64_t damage);

    // Looks.
    vd::SkeletonAnimation* Skeleton() const override { return skeleton; }
    void PlayIdle(bool isLoop) override;
    void PlayAttack() override;
    void PLayMove(bool isLoop) override;
    void PlayDead() override;
    void PlayWin(bool isLoop) override;
    void PlayLose(bool isLoop) override;
    void GiveFlower();
    void PlayUseItem(ItemType type);
    void ChangeSword(const std::string& swordName);
    void PlayBloodEnemy(const std::string& attack);

    void OnBeingAttacked() override {}
    void OnAttack(int, std::function<void()>) override {}

    void OnPointerDown(const vd::PointerEventData& e) override;
    void OnPointerUp(const vd::PointerEventData& e) override;
    void OnCollisionEnter2D(const vd::Collision2D& c) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Fight();
    void Rescue();
    void DoRescue();
    void ItemApproach();
    void GemApproach();
    void UseItem(ELevelCondition goal);
    void GoalCheck(ELevelCondition goal, Item* item);
    void ResumeSearching();
    void AttackByEvent();
    void AddJumpAnimation();
    void FlyLabel(Unit* from, int oldNumber, int newNumber);
    void CountLabel(int from, int to, float duration);
    void Anim(const std::string& name, bool loop);
    bool Subtracts(const Unit* u) const;
    // The level's flow hears of the win or the loss.
    void ReportWin();
    void ReportLoss();

    ETurn turn = ETurn::None;
    vd::Vec3 _defaultPosition{};
    RoomTower* _defaultRoom = nullptr;
    float _countdownAttack = 0;
    std::vector<vd::Collider2D*> _cachedSearchCollider;
    // What the hero walks to; either may be freed before the hero arrives.
    vd::Ref<Unit> _target;
    vd::Ref<Item> _itemTarget;
    bool _flagAttack = false;
    bool _isMouseUpDragDetected = false;
    RoomTower* _parentRoom = nullptr;
    FightOutcome _fight;     // the fight under way, decided when it started
    vd::Connection _tapped;  // the room picker's accepted taps
    vd::TweenPtr sequence;
};
