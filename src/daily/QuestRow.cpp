/*
 * Builds the widgets of a list row once and repaints them from a plain State as often as needed.
 * Build returns a struct of pointers to scene objects, and Show writes through those pointers,
 * which is why it can be const. Show keeps nothing between calls, so the caller passes the full
 * state each time.
 */
#include "daily/QuestRow.h"

#include <algorithm>

#include "daily/DailyLayout.h"
#include "ui/UiFactory.h"

using UiFactory::Button;
using UiFactory::Label;
using UiFactory::Panel;

QuestRow QuestRow::Build(vd::Transform& parent, const std::string& name, vd::Vec2 at, std::function<void()> onClaim) {
    QuestRow r;
    r.background = Panel(parent, name, at, {440, 104}, "RowBg");
    r.root = &r.background->gameObject();
    vd::Transform& t = r.background->transform();
    r.icon = Panel(t, "Icon", {-176, 0}, {76, 76}, "IconLevel");
    r.icon->preserveAspect = true;
    // This term just fills the label until Show sets the row's own.
    r.title = DailyLayout::DarkLabel(t, "Title", {-22, 24}, {226, 40}, 19, "DailyQuestItem_txtNormalEnemyType");
    Panel(t, "Bar", {-20, -18}, {220, 30}, "ProgressBarBg");
    // Smaller than the bar behind it by 6 each way, which leaves a rim of 3 around the fill.
    r.progress = Panel(t, "Fill", {-20, -18}, {214, 24}, "ProgressBarFill");
    r.number = Label(t, "Number", {-20, -18}, {210, 28}, 20, {});
    r.buttonArea = vd::GameObject::Create("Buttons", &t);
    r.buttonArea->transform().SetLocalPosition({158, 0, 0});
    vd::Transform& b = r.buttonArea->transform();
    vd::Image* coin = Panel(b, "Coin", {-26, 26}, {34, 34}, "IconCoin");
    coin->raycastTarget = false;
    r.bonus = DailyLayout::DarkLabel(b, "Bonus", {16, 26}, {70, 34}, 24, {});
    r.claimButton =
        &Button(b, "Claim", {0, -18}, {110, 52}, "ButtonGreen", "Quest_txtClaim", std::move(onClaim))->gameObject();
    // Lies exactly over the claim button, so Show must keep at most one of the two active.
    r.inactiveButton = &Panel(b, "Inactive", {0, -18}, {110, 52}, "ButtonGrey")->gameObject();
    Label(r.inactiveButton->transform(), "Text", {0, 0}, {110, 52}, 22, "Quest_txtClaim");
    // A child of the row, not of the button area, so it can stay visible at the same spot when
    // that area is hidden.
    r.doneMark = &Panel(t, "Done", {158, 0}, {70, 70}, "IconDone")->gameObject();
    return r;
}

void QuestRow::Show(const State& s) const {
    if (icon) icon->sprite = s.sprite.empty() ? "IconLevel" : s.sprite;
    if (auto* label = DailyLayout::Localised(title)) {
        label->SetTerm(s.term);
        label->SetParameter("VALUE", std::to_string(s.target));
    }
    if (number) number->text = s.number;
    if (bonus) bonus->text = std::to_string(s.bonus);
    // The cast avoids whole-number division, which would make 3 of 10 come out as 0 instead of
    // 0.3. A target of 0 is divided as 1, and 12 of 10 is held at 1.
    if (progress) progress->fillAmount = std::clamp(static_cast<float>(s.current) / std::max(1, s.target), 0.0f, 1.0f);
    if (claimButton) claimButton->SetActive(s.completed && !s.claimed);
    if (inactiveButton) inactiveButton->SetActive(!s.completed);
    // Hiding the area also hides the coin, the bonus and both buttons, so a claimed row shows the
    // done mark whatever s.completed says.
    if (buttonArea) buttonArea->SetActive(!s.claimed);
    if (doneMark) doneMark->SetActive(s.claimed);
    if (background) background->sprite = s.completed ? "RowBgDone" : "RowBg";
}
