/*
 * Plays the gains held in the result record as one chain of routines, then leaves for a menu.
 * OnEnterMenu resets the flags and panels and starts ShowAndReturn, which awaits ShowResultSteps,
 * pauses and closes. The routines share `_skip`, set by a tap and cleared by the wait that it
 * ends, and `_navigated`, which stops Close from navigating a second time. The profile is taken to
 * hold the new totals already, so old values are found by subtracting the record's differences.
 */
#include "menus/result/result_screen_view.h"

#include <algorithm>

#include "content/game_data_manager.h"
#include "content/localize.h"
#include "engine/anim/animation.h"
#include "engine/core/frame_time.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/menu_flow_controller.h"
#include "menus/result/rank_bar_controller.h"
#include "menus/result/reward_item_view.h"
#include "menus/result/signed_number.h"
#include "profile/result_holder.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

UserProfile* Profile() {
  UserDataManager* data = UserDataManager::Instance();
  return data ? data->Profile() : nullptr;
}

constexpr size_t kRatingHistoryLength = 10;
constexpr int kXpTableLength = 20;

}  // namespace

void ResultScreenView::SampleFirstFrame(Animation* animation, const std::string& clipName) {
  if (animation) animation->Sample(clipName, 0.0f);
}

void ResultScreenView::SampleLastFrame(Animation* animation, const std::string& clipName) {
  if (animation) animation->Sample(clipName, 1.0f);
}

void ResultScreenView::Enabled() {
  SampleLastFrame(_rankAnimation.Get(), "ResultRankOut");
  SampleLastFrame(_rewardAnimation.Get(), "ResultRewardOut");
}

// Searched for on each call rather than kept; callers handle a null result.
ResultHolder* ResultScreenView::Record() const {
  return scene().FindObjectOfType<ResultHolder>(true);
}

bool ResultScreenView::Running() const {
  return _run != 0 && scene().routines().IsRunning(_run);
}

void ResultScreenView::OnEnterMenu() {
  IsShown = true;
  _skip = false;
  _navigated = false;
  // A run left over from an earlier visit would share the flags just reset with the new one, so it
  // is stopped first.
  if (_run) StopRoutine(_run);
  _run = 0;
  ResultHolder* r = Record();
  _status = r ? r->GetLastResult() : GameResultStatus::none;
  // The status is copied out before it is cleared in the record, so ShownStatus still answers for
  // this visit.
  if (r) r->SetStatus(GameResultStatus::none);
  // Tiles of an earlier visit go; the panels start out of sight.
  if (Node* tiles = _rewardRoot.Get())
    for (const auto& child : tiles->children()) scene().Destroy(child.get());
  SampleFirstFrame(_xpAnimation.Get(), "ResultXpIn");
  SampleLastFrame(_rankAnimation.Get(), "ResultRankOut");
  SampleLastFrame(_rewardAnimation.Get(), "ResultRewardOut");

  const int xpDifference = r ? r->XpDifference() : 0;
  if (ui::Text* t = _xpGain.Get())
    t->text = Localize("txt_xpnbr", {SignedDifference(xpDifference)});
  const UserProfile* p = Profile();
  const float oldXp = static_cast<float>(p ? p->xp - xpDifference : 0);
  if (ui::Text* t = _levelText.Get())
    t->text = std::to_string(GameDataManager::GetLevelForXp(oldXp) + 1);
  const float a = GameDataManager::GetLevelXpForXp(oldXp);
  const float b = GameDataManager::GetNextLevelXpForXp(oldXp);
  // The share of the old level already filled: old experience of 150 in a level from 100 to 300
  // gives 0.25. Bounds that leave no positive span give an empty ring and avoid a division by
  // zero.
  float fill = b > 0.0f && b > a ? (oldXp - a) / (b - a) : 0.0f;
  // Exactly at the next level's threshold the ring starts empty instead of full.
  if (fill == 1.0f) fill = 0.0f;
  SetRing(fill);
  _run = StartRoutine(ShowAndReturn());
}

void ResultScreenView::OnQuitMenu() {
  IsShown = false;
  // Left before the steps ended (the back key): they end here, and nothing they would
  // have done later (closing, navigating) happens on another screen.
  if (_run) StopRoutine(_run);
  _run = 0;
  if (ResultHolder* r = Record()) r->Reset();
}

// The rank bar has a skip flag of its own, so a tap has to be passed on to it as well.
void ResultScreenView::Skip() {
  _skip = true;
  if (RankBarController* bar = _rankBarController.Get()) bar->Skip();
}

// Acts once per visit, as OnEnterMenu clears the flag. The mode is read before Reset, so the
// destination does not depend on what the reset leaves in the record.
void ResultScreenView::Close() {
  if (_navigated) return;
  _navigated = true;
  ResultHolder* r = Record();
  const bool story = r && r->IsStoryMode;
  if (r) r->Reset();
  MenuFlowController* nav = MenuFlowController::Instance();
  if (!nav) return;
  if (story)
    nav->GoToSubMenu(SubMenu::StoryMode);
  else
    nav->GoToSubMenu(SubMenu::MainMenu, true);
}

void ResultScreenView::SetRing(float fill) {
  // `_fill` keeps the value as given and only the drawn ring is clamped; PlayXpIncrease counts on
  // from `_fill`.
  _fill = fill;
  if (ui::Picture* ring = _xpRadial.Get()) ring->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// Checks once a frame and clears the flag on either way out, so one tap does not also end the next
// step. Unscaled time keeps the pause the same length whatever the game's time scale.
Routine ResultScreenView::SkipOrWait(float seconds) {
  float waited = 0.0f;
  while (true) {
    if (waited >= seconds || _skip) {
      _skip = false;
      co_return;
    }
    waited += time().unscaledDeltaTime;
    co_await NextFrame{};
  }
}

Routine ResultScreenView::WaitFor(Animation* animation, std::string clip, bool skippable) {
  Handle<Animation> anim = animation;
  // The handle is tested again after each frame, as the animation may go while the routine is
  // suspended. When `skippable` is false a tap stays in `_skip`: in PlayLevelUp, one made during
  // the entry clip cuts short the pause after it.
  while (anim && anim->IsPlaying(clip)) {
    if (skippable && _skip) {
      _skip = false;
      anim->JumpToEnd();
      co_return;
    }
    co_await NextFrame{};
  }
}

Routine ResultScreenView::ShowAndReturn() {
  co_await ShowResultSteps();
  // The steps may have left the screen themselves, having nothing to show or no record to read;
  // the closing pause is then dropped.
  if (_navigated) co_return;
  co_await SkipOrWait(_delayAfterRankAndReward);
  Close();
}

Routine ResultScreenView::ShowResultSteps() {
  ResultHolder* r = Record();
  const UserProfile* p = Profile();
  if (!r || !p) {
    Close();
    co_return;
  }
  const int xp = r->XpDifference();
  const int rating = r->RatingDifference();
  const int pawns = r->PawnDifference();
  const bool items = !r->NewItems().empty();
  // With nothing gained the screen is left at once, without the pause. Setting `_navigated` here
  // makes ShowAndReturn stop as well.
  if (xp == 0 && rating == 0 && pawns == 0 && !items) {
    _navigated = true;
    const bool story = r->IsStoryMode;
    r->Reset();
    if (MenuFlowController* nav = MenuFlowController::Instance())
      nav->GoToSubMenu(story ? SubMenu::StoryMode : SubMenu::MainMenu);
    co_return;
  }
  _skip = false;
  // Above this level the experience step is passed over, and the rating and reward steps still
  // follow.
  if (xp != 0 && p->level <= kXpTableLength) {
    if (Animation* a = _xpAnimation.Get()) a->Play("ResultXpIn");
    co_await WaitFor(_xpAnimation.Get(), "ResultXpIn", true);
    co_await PlayXpIncrease(xp);
    // Items won with no pawns still have their tiles to show.
    if (rating == 0 && pawns == 0 && !items) co_return;
    co_await SkipOrWait(_delayBetweenAnim);
    if (Animation* a = _xpAnimation.Get()) a->Play("ResultXpOut");
  }
  if (rating != 0) {
    if (RankBarController* bar = _rankBarController.Get()) {
      // The bar is set back to the old rating before its panel comes in: a rating of 1275 after a
      // gain of 75 opens at 1200, where the count then starts.
      bar->Refresh(Profile() ? Profile()->rating - rating : 0);
      bar->node().SetActive(true);
    }
    if (Animation* a = _rankAnimation.Get()) a->Play("ResultRankIn");
    co_await WaitFor(_rankAnimation.Get(), "ResultRankIn", true);
    co_await PlayRatingIncrease(rating);
    if (pawns == 0 && !items) co_return;
    co_await SkipOrWait(_delayAfterRankAndReward);
    _skip = false;
    if (Animation* a = _rankAnimation.Get()) a->Play("ResultRankOut");
  }
  if (pawns == 0 && !items) co_return;
  if (Animation* a = _rewardAnimation.Get()) a->Play("ResultRewardIn");
  AddRewardTiles(pawns);
  co_await WaitFor(_rewardAnimation.Get(), "ResultRewardIn", true);
}

void ResultScreenView::AddRewardTiles(int pawns) {
  ResultHolder* r = Record();
  Node* parent = _rewardRoot.Get();
  const GameDataManager* data = GameDataManager::Instance;
  if (!r || !parent) return;
  std::vector<Node*> tiles;
  // Makes one tile and lists it for the layout below. An object without the view is destroyed and
  // not listed, so it leaves no gap in the row.
  auto add = [&](const std::string& name) -> RewardItemView* {
    Node* made = scene().Instantiate(name, parent);
    RewardItemView* view = made ? made->GetComponent<RewardItemView>() : nullptr;
    if (!view) {
      log().Error("ResultScreenView: the reward tile template \"" + name +
                  "\" has no RewardItemView");
      if (made) scene().Destroy(made);
      return nullptr;
    }
    tiles.push_back(made);
    return view;
  };
  if (pawns > 0)
    if (RewardItemView* tile = add(_rewardTemplate)) tile->ShowPawn(pawns);
  for (const std::string& id : r->NewItems()) {
    // The id is looked up as an item first, and among the skin sets only when that finds nothing.
    const Item* crown = data ? data->GetItem(id) : nullptr;
    const SkinSet* set = nullptr;
    if (!crown && data)
      for (const SkinSet* s : data->SkinSets())
        if (s && s->Id == id) set = s;
    if (!crown && !set) {
      log().Warning("ResultScreenView: the new item \"" + id +
                    "\" is neither a crown nor a skin set; it gets no tile");
      continue;
    }
    RewardItemView* tile = add(_rewardTemplateItem);
    if (!tile) continue;
    if (crown)
      tile->ShowItem(*crown);
    else
      tile->ShowSkinSet(*set);
  }
  // Side by side, centred under the panel's title.
  const float spacing = 210.0f;
  // The row is centred on x = 0: two tiles stand at -105 and 105, three at -210, 0 and 210.
  const float first = -spacing * static_cast<float>(tiles.size() - 1) * 0.5f;
  for (size_t i = 0; i < tiles.size(); ++i)
    tiles[i]->localPosition = {first + spacing * static_cast<float>(i), 0, 0};
}

Routine ResultScreenView::PlayLevelUp() {
  if (Animation* a = _xpAnimation.Get()) a->Play("ResultLevelUpIn");
  co_await WaitFor(_xpAnimation.Get(), "ResultLevelUpIn", false);
  co_await SkipOrWait(_delayBetweenAnim);
  // The number changes between the two clips. It comes from the profile's current level, so after
  // a gain of several levels the first level-up already shows the final one.
  if (ui::Text* t = _levelText.Get())
    t->text = std::to_string(Profile() ? Profile()->level + 1 : 1);
  if (Animation* a = _xpAnimation.Get()) a->Play("ResultLevelUpOut");
  co_await WaitFor(_xpAnimation.Get(), "ResultLevelUpOut", false);
}

Routine ResultScreenView::PlayXpIncrease(int xpDifference) {
  _skip = false;
  const UserProfile* p = Profile();
  if (!p) co_return;
  const float xp = static_cast<float>(p->xp);
  const float oldXp = xp - static_cast<float>(xpDifference);
  const float a = GameDataManager::GetLevelXpForXp(oldXp);
  const float b = GameDataManager::GetNextLevelXpForXp(oldXp);
  // Without a positive next threshold for the current experience there is no level to fill
  // towards, so nothing plays.
  if (b < 0.0f || !(GameDataManager::GetNextLevelXpForXp(xp) > 0.0f)) co_return;
  // Measured in the span of the old level: above 1 when a level was gained.
  const float target = b > a ? (xp - a) / (b - a) : 1.0f;
  // In a level from 100 to 300, going from 150 to 350 gives a target of 1.25; with the ring at
  // 0.25, one whole turn remains.
  float remaining = target - _fill;
  bool levelUpPlayed = false;
  while (remaining > 0.0f && !_skip) {
    // `_xpSpeed` is in whole rings per second.
    const float d = time().unscaledDeltaTime * _xpSpeed;
    remaining -= d;
    float fill = _fill + d;
    // The ring is shown full while the level-up plays, then starts again from empty for whatever
    // remains.
    if (fill >= 1.0f) {
      SetRing(1.0f);
      co_await PlayLevelUp();
      levelUpPlayed = true;
      fill = 0.0f;
    }
    SetRing(fill);
    co_await NextFrame{};
  }
  _skip = false;
  if (target < 1.0f) {
    SetRing(target);
    co_return;
  }
  // A target of 1.25 ends with the ring at 0.25, still measured in the old level's span and capped
  // at a full ring.
  SetRing(std::min(target - 1.0f, 1.0f));
  // A tap can end the count before the ring fills; the level-up still plays, because it is what
  // updates the level number.
  if (!levelUpPlayed) co_await PlayLevelUp();
}

Routine ResultScreenView::PlayRatingIncrease(int ratingDifference) {
  if (RankBarController* bar = _rankBarController.Get()) {
    const int now = Profile() ? Profile()->rating : 0;
    co_await bar->PlayRatingUp(now - ratingDifference);
  }
  UserDataManager* data = UserDataManager::Instance();
  if (UserProfile* p = Profile()) {
    // The new rating joins the history once the count is over. The oldest entries go from the
    // front until ten remain, which keeps the list oldest first.
    p->ratingHistory.push_back(p->rating);
    while (p->ratingHistory.size() > kRatingHistoryLength)
      p->ratingHistory.erase(p->ratingHistory.begin());
    // Kept at once: the next start-up reads the stored profile again.
    if (data) (void)data->SaveArmyProfile();
  }
  _skip = false;
}

}  // namespace tavlo
