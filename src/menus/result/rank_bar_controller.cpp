/*
 * Draws the player's place between the current rank band and the next, and counts from an old
 * rating to the new one after a match. Refresh redraws the whole bar for a given rating; entering
 * the menu calls it once, and PlayRatingUp calls it for each point, pausing for the ladder popup
 * at a change of rank. PlayRatingUp reads its target from the profile, which must therefore hold
 * the new rating before it starts.
 */
#include "menus/result/rank_bar_controller.h"

#include <algorithm>
#include <climits>

#include "content/art/icon_art.h"
#include "content/game_data_manager.h"
#include "content/localize.h"
#include "engine/audio/audio_source.h"
#include "engine/core/node.h"
#include "engine/ui/picture.h"
#include "engine/ui/text.h"
#include "menus/result/popup_rank_controller.h"
#include "menus/result/signed_number.h"
#include "profile/user_data_manager.h"

namespace tavlo {
namespace {

const std::vector<Rank>* Ranks() {
  const GameDataManager* data = GameDataManager::Instance;
  return data ? &data->Ranks() : nullptr;
}

// Matches by address, so the rank must point into this same vector.
int IndexOf(const std::vector<Rank>& ranks, const Rank* rank) {
  for (size_t i = 0; i < ranks.size(); ++i)
    if (&ranks[i] == rank) return static_cast<int>(i);
  return -1;
}

int ProfileRating() {
  UserDataManager* data = UserDataManager::Instance();
  return data && data->Profile() ? data->Profile()->rating : 0;
}

void ShowBand(const Rank& rank, int start, ui::Picture* icon, ui::Text* name, ui::Text* rating) {
  if (icon) {
    icon->shape = art::NamedShape(rank.Icon);
    icon->color = rank.Color;
  }
  if (name) {
    name->text = Localize(rank.Name);
    name->color = rank.Color;
  }
  if (rating) rating->text = std::to_string(start);
}

}  // namespace

// A band starts one above the end of the band before it, which needs the ranks in ascending order:
// if band 0 ends at 99, band 1 starts at 100. An index past the end is treated as the last band,
// and a negative one gives 0.
int BandStart(int rankIndex) {
  const std::vector<Rank>* ranks = Ranks();
  if (!ranks || ranks->empty() || rankIndex < 0) return 0;
  const size_t i = std::min(static_cast<size_t>(rankIndex), ranks->size() - 1);
  if (i > 0) return (*ranks)[i - 1].MaxRank + 1;
  // The lowest band is open below (its lower bound is the least integer): the bar starts
  // it at 0, where a new player stands, unless the band ends below 0.
  const Rank& first = (*ranks)[0];
  // A first band from the least integer to 99 gives min(0, 99) = 0; one ending at -1 gives -1.
  return std::max(first.MinRank, std::min(0, first.MaxRank));
}

void RankBarController::OnEnterMenu() {
  Refresh(ProfileRating());
}

float RankBarController::SliderValue() const {
  const ui::Picture* slider = _slider.Get();
  return slider ? slider->fillAmount : 0.0f;
}

void RankBarController::Refresh(int rating) {
  _shownRating = rating;
  const std::vector<Rank>* ranks = Ranks();
  const GameDataManager* data = GameDataManager::Instance;
  if (!ranks || ranks->empty() || !data) return;
  const int i = IndexOf(*ranks, data->GetRank(rating));
  // A rating without a rank leaves the bar's labels and fill as they were.
  if (i < 0) return;
  const int last = static_cast<int>(ranks->size()) - 1;
  const Rank& rank = (*ranks)[static_cast<size_t>(i)];
  if (ui::Picture* bar = _sliderBar.Get()) bar->color = rank.Color;
  float fill = 1.0f;
  if (i != last) {
    const Rank& next = (*ranks)[static_cast<size_t>(i + 1)];
    ShowBand(rank, BandStart(i), _currentRankIcon.Get(), _currentRankName.Get(),
             _currentRankRating.Get());
    ShowBand(next, BandStart(i + 1), _nextRankIcon.Get(), _nextRankName.Get(),
             _nextRankRating.Get());
    if (ui::Text* t = _currentRating.Get()) t->text = std::to_string(rating);
    // Measured from the top of the band below; for the lowest band from just under its
    // start, so its span is never empty.
    const double below = static_cast<double>(BandStart(i)) - 1.0;
    // For a band from 100 to 199, below is 99 and span is 100, so a rating of 149 fills 0.5, 100
    // fills 0.01 and 199 fills the bar. Working in double keeps the subtractions from overflowing
    // near the limits of int.
    const double span = static_cast<double>(rank.MaxRank) - below;
    fill = span > 0.0 ? static_cast<float>((rating - below) / span) : 1.0f;
  } else {
    // The top band has no next one: the bar shows the band below it leading to the top,
    // full. With a single band that band stands on both sides.
    const int below = std::max(i - 1, 0);
    ShowBand((*ranks)[static_cast<size_t>(below)], BandStart(below), _currentRankIcon.Get(),
             _currentRankName.Get(), _currentRankRating.Get());
    ShowBand(rank, BandStart(i), _nextRankIcon.Get(), _nextRankName.Get(), _nextRankRating.Get());
    if (ui::Text* t = _currentRating.Get()) t->text = std::to_string(ProfileRating());
  }
  // The lowest band can hold ratings under its shown start: with a band shown from 0 to 99, a
  // rating of -5 gives -0.04, drawn as 0.
  if (ui::Picture* slider = _slider.Get()) slider->fillAmount = std::clamp(fill, 0.0f, 1.0f);
}

// Counts in either direction, despite its name, and the sign of the difference picks which
// animation and label are used.
Routine RankBarController::PlayRatingUp(int oldRating) {
  const GameDataManager* data = GameDataManager::Instance;
  if (!data) co_return;
  const int target = ProfileRating();
  const Rank* oldRank = data->GetRank(oldRating);
  Refresh(oldRating);
  const int diff = target - oldRating;
  Node* shown = diff > 0 ? _ratingUpAnimation.Get() : _ratingDownAnimation.Get();
  ui::Text* label = diff > 0 ? _animRatingDiff.Get() : _animRatingDownDiff.Get();
  if (shown) shown->SetActive(true);
  if (label) label->text = SignedDifference(diff);
  // Cleared at the start, so a skip left from an earlier run does not cut this one short.
  _skip = false;

  int rating = oldRating;
  // The skip is looked at between steps, so one asked for during a wait or while the ladder is up
  // takes effect after that has ended.
  while (rating != target && !_skip) {
    // Steps of one point cannot jump past the target or over a band. At 0.075 seconds each, 20
    // points within a band take 1.5 seconds.
    rating += target > rating ? 1 : -1;
    Refresh(rating);
    const Rank* rank = data->GetRank(rating);
    if (rank == oldRank) {
      co_await WaitSeconds{0.075};
      continue;
    }
    if (AudioSource* sound = _rankChange.Get()) sound->Play();
    co_await WaitSeconds{0.5};
    if (PopupRankController* ladder = _rankController.Get())
      co_await ladder->GoToRank(oldRank, rank);
    // Without this the next point would differ from oldRank too and play the ladder again.
    oldRank = rank;
    co_await WaitSeconds{0.075};
  }
  if (_skip) {
    Refresh(target);
    const Rank* rank = data->GetRank(target);
    // oldRank is the last rank shown, so a skip across several bands plays a single slide from
    // there to the final rank, and none if that rank was already reached.
    if (rank != oldRank) {
      co_await WaitSeconds{0.1};
      if (PopupRankController* ladder = _rankController.Get())
        co_await ladder->GoToRank(oldRank, rank);
    }
  }
}

}  // namespace tavlo
