#include "meta/CastlePopup.h"

#include <algorithm>
#include <string>

#include "data/Data.h"
#include "data/EventController.h"
#include "data/ResourcesController.h"
#include "meta/Kingdom.h"
#include "platform/GameObject.h"

namespace {
void Show(vd::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
void Show(vd::Image* i, bool on) {
    if (i) i->gameObject().SetActive(on);
}
void Picture(vd::Image* image, const std::string& sprite) {
    if (!image) return;
    image->sprite = sprite;
    image->gameObject().SetActive(true);
}
}  // namespace

void Castle::Init(int i, CastlePopup* popup, const WorldResources* world) {
    HideAll();
    index = i;
    castlePopup = popup;
    worldCurrent = world;
    castle = Kingdom::CastleAt(world, i);
    // A world with fewer castles than the screen has rows leaves the extra rows out.
    gameObject().SetActive(castle != nullptr);
    if (castle) Reset();
}

void Castle::HideAll() {
    Show(from, false);
    Show(to, false);
    Show(buildButton, false);
    Show(upgradeButton, false);
    Show(disableButton, false);
    Show(right, false);
    Show(doneIcon, false);
    Show(arrow, false);
    for (vd::Image* star : starActives) Show(star, false);
}

void Castle::Reset() {
    HideAll();
    castleData = nullptr;
    if (!castle) return;
    const int n = static_cast<int>(castle->Castles.size());
    // One star per stage: lit for the built ones.
    for (int s = 0; s < static_cast<int>(starActives.size()); ++s) {
        vd::Image* star = starActives[static_cast<size_t>(s)];
        if (!star) continue;
        Show(star, s < n);
        if (s < n) star->sprite = castle->Castles[static_cast<size_t>(s)].IsUnlocked() ? "StarOn" : "StarOff";
    }
    const int next = Kingdom::NextStageIndex(*castle);
    if (progress) progress->fillAmount = Kingdom::Progress(*castle);
    if (next < n) {
        castleData = &castle->Castles[static_cast<size_t>(next)];
        if (cost) cost->text = std::to_string(castleData->Cost);
        for (vd::Text* t : costMirrors)
            if (t) t->text = std::to_string(castleData->Cost);
        Picture(to, castleData->Sprite);
        if (Data::Get(keys::CoinTotal) < castleData->Cost) {
            Show(disableButton, true);
        } else if (next > 0) {
            Show(arrow, true);
            Picture(from, castle->Castles[static_cast<size_t>(next - 1)].Sprite);
            Show(upgradeButton, true);
        } else {
            Show(buildButton, true);
        }
        Show(right, true);
    } else if (n > 0) {
        Show(doneIcon, true);
        Picture(to, castle->Castles.back().Sprite);
    }
    // Earth's fourth castle is a wide one: both pictures shrink to fit the row.
    const float k = worldCurrent && worldCurrent->WorldType == WorldType::Earth && index == 3 ? 0.7f : 1.0f;
    for (vd::Image* pic : {from, to})
        if (pic) pic->transform().SetLocalScale({k, k, 1});
}

void Castle::OnClickBuildOrUpgrade() {
    if (!castle || !castleData) return;
    // Pays and builds only while the next stage is the one shown and the coins suffice,
    // so a second press (or a stale row) cannot pay twice.
    if (Kingdom::NextStage(*castle) != castleData || !Kingdom::PayAndBuild(*castle)) {
        Reset();
        return;
    }
    if (castlePopup) castlePopup->Close();
    EventController::CastleBuilded.Raise(index);
    Reset();
    Kingdom::ReportCompletion();
}

void CastlePopup::BeforeShow() {
    worldCurrent = ResourcesController::Universe ? ResourcesController::Universe->WorldCurrent() : nullptr;
    const int count =
        worldCurrent ? std::min<int>(static_cast<int>(worldCurrent->Castles.size()), static_cast<int>(castles.size()))
                     : 0;
    for (size_t i = 0; i < castles.size(); ++i) {
        if (!castles[i]) continue;
        castles[i]->Init(static_cast<int>(i), this, worldCurrent);
        // The rows of this world's castles sit in the middle of the panel.
        vd::Transform& t = castles[i]->transform();
        t.SetLocalPosition({0, kRowStep * (count - 1) / 2.0f - kRowStep * static_cast<float>(i) - 20, 0});
    }
    if (!Data::Get(keys::FlagFirstTimeVisitCastle)) Data::Set(keys::FlagFirstTimeVisitCastle, true);
}
