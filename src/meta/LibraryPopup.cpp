#include "meta/LibraryPopup.h"

#include <cmath>
#include <string>

#include "data/Data.h"
#include "data/ResourcesController.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "ui/PopupController.h"

std::string LibraryLevelText(const LibraryData& monster) { return std::to_string(monster.LevelUnlock + 1); }

// With width 10, "a big green orc" becomes "a big" and "green orc": adding "green" to the first
// line would take 5 + 1 + 5 = 11. Runs of spaces and old line breaks shrink to one separator,
// because flush skips an empty word.
std::string WrapWords(const std::string& text, size_t width) {
    std::string out, line, word;
    auto flush = [&] {
        if (word.empty()) return;
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += (out.empty() ? "" : "\n") + line;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (char ch : text) {
        if (ch == ' ' || ch == '\n') flush();
        else word += ch;
    }
    // The last word has no separator after it, so it is flushed here, and the last line is written
    // below.
    flush();
    if (!line.empty()) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// A monster with a picture uses the scale alone; offset, rotation and flipX apply to the figure.
void ShowMonster(const LibraryData& m, vd::ActorLook* figure, vd::Image* image, vd::Vec3 offset, vd::Vec3 scale,
                 vd::Vec3 rotation, bool flipX) {
    const bool picture = !m.Image.empty();
    if (image) {
        image->gameObject().SetActive(picture);
        if (picture) {
            image->sprite = m.Image;
            image->preserveAspect = true;
            image->transform().SetLocalScale(scale);
        }
    }
    if (!figure) return;
    // Shown or hidden on each call, since the monster before may have used the other form.
    figure->gameObject().SetActive(!picture);
    if (picture) return;
    vd::Transform& t = figure->transform();
    t.SetLocalPosition(offset);
    t.SetLocalScale(scale);
    t.SetLocalRotationZ(rotation.z);
    figure->sprite = m.AnimationData();
    figure->skin = m.LibraryAnimation.SkinName == "default" ? std::string() : m.LibraryAnimation.SkinName;
    figure->flipX = flipX;
    figure->Play(m.LibraryAnimation.Idle.empty() ? "Idle" : m.LibraryAnimation.Idle, true);
}

// -------------------------------------------------------------- LibraryItem

void LibraryItem::Init(const LibraryData* data, int i, LibraryPopup* popup) {
    libraryData = data;
    index = i;
    libraryPopup = popup;
    // The links are stored before this return, so an entry without a monster drops its old one and
    // Reset shows it locked.
    if (!data) return;
    if (text) text->text = "Lv:" + LibraryLevelText(*data);
    if (avatar) avatar->sprite = data->Sprite;
}

void LibraryItem::Reset() {
    if (libraryData && libraryData->IsUnlocked()) SetNormal();
    else SetLocked();
}

void LibraryItem::SetNormal() {
    if (active) active->SetActive(false);
    if (locked) locked->SetActive(false);
    if (avatar) avatar->color = vd::Color::White();
}

void LibraryItem::SetActive() {
    if (active) active->SetActive(true);
    if (locked) locked->SetActive(false);
    if (avatar) avatar->color = vd::Color::White();
}

void LibraryItem::SetLocked() {
    if (active) active->SetActive(false);
    if (locked) locked->SetActive(true);
    // A monster not met yet is a dark silhouette.
    if (avatar) avatar->color = {0.15f, 0.12f, 0.2f, 1};
}

void LibraryItem::OnClick() {
    if (libraryData && libraryData->IsUnlocked()) OnClickUnlock();
    else OnClickLocked();
}

void LibraryItem::OnClickUnlock() {
    if (libraryPopup) libraryPopup->Reset(index);
}

void LibraryItem::OnClickLocked() {
    if (libraryPopup && libraryPopup->controller)
        libraryPopup->controller->Show<LibraryItemInfoPopup>(libraryData, ShowAction::DoNothing);
}

// ------------------------------------------------------------- LibraryPopup

LibraryGridSpot LibraryGridSpot::Of(int index) {
    const int perPage = kColumns * kRows, onPage = index % perPage;
    return {index / perPage, {-200 + (onPage % kColumns) * 80.0f, 60 - (onPage / kColumns) * 90.0f}};
}

void LibraryPopup::AfterInstantiate() {
    libraryItems.clear();
    if (!ResourcesController::Library || !content || !libraryItem) return;
    const auto& monsters = ResourcesController::Library->LibraryDatas;
    for (size_t i = 0; i < monsters.size(); ++i)
        if (LibraryItem* item = libraryItem(*content, static_cast<int>(i))) libraryItems.push_back(item);
    if (libraryItemComingSoon) libraryItemComingSoon(*content);
    // Half a page past the last page's start: the slide show counts whole pages beyond the first.
    const int lastPage = LibraryGridSpot::Of(static_cast<int>(monsters.size())).page;
    if (contentRect) contentRect->sizeDelta = {(lastPage + 0.5f) * kPageWidth, 360};
}

void LibraryPopup::Update() {
    if (!content) return;
    const float shift = content->localPosition().x;
    for (vd::Transform* page : content->children()) {
        const bool inside = std::abs(page->localPosition().x + shift) < kPageWidth - 1;
        if (page->gameObject().activeSelf() != inside) page->gameObject().SetActive(inside);
    }
}

void LibraryPopup::BeforeShow() {
    const auto* monsters = ResourcesController::Library ? &ResourcesController::Library->LibraryDatas : nullptr;
    for (size_t i = 0; i < libraryItems.size(); ++i)
        libraryItems[i]->Init(monsters && i < monsters->size() ? &(*monsters)[i] : nullptr, static_cast<int>(i), this);
    Reset(0);
}

// Does not ask whether the entry is unlocked; OnClick does that before calling. An index outside
// the list leaves no current monster.
void LibraryPopup::Reset(int indexActive) {
    for (size_t i = 0; i < libraryItems.size(); ++i) {
        if (static_cast<int>(i) == indexActive) libraryItems[i]->SetActive();
        else libraryItems[i]->Reset();
    }
    libraryDataCurrent = indexActive >= 0 && indexActive < static_cast<int>(libraryItems.size())
                             ? libraryItems[static_cast<size_t>(indexActive)]->libraryData
                             : nullptr;
    if (!libraryDataCurrent) return;
    const LibraryData& m = *libraryDataCurrent;
    ShowMonster(m, skeletonGraphic, image, m.Offset, m.Scale, m.Rotation, m.IsFlipX);
    if (name) name->text = m.Name;
    // The term is built from the monster's name: "Bat" reads LibraryPopup_txtBatDescription, so a
    // renamed monster needs a renamed term.
    if (description)
        description->text =
            WrapWords(vd::Localization::GetTerm("LibraryPopup_txt" + m.Name + "Description"), descriptionWidth);
}

// ----------------------------------------------------- LibraryItemInfoPopup

void LibraryItemInfoPopup::BeforeShow() {
    // any_cast gives null unless the stored type matches exactly, const included, so callers must
    // pass a const LibraryData*.
    const LibraryData* const* shown = std::any_cast<const LibraryData*>(&data);
    const LibraryData* m = shown ? *shown : nullptr;
    if (!m) return;
    // The card has its own placement values (Offset2, Scale2, IsFlipX2) and no rotation.
    ShowMonster(*m, skeletonGraphic, image, m->Offset2, m->Scale2, {0, 0, 0}, m->IsFlipX2);
    if (name) name->text = m->Name;
    if (levelUnlock) levelUnlock->SetParameter("VALUE", " LV " + LibraryLevelText(*m));
}
