/*
 * Finds a content record by name, id or piece kind, scanning the owning list from the front. The
 * first match wins and null means there was none. The record stays owned by the Content, so the
 * pointer is good only while the record lives there.
 */
#include "content/content.h"

namespace tavlo {

namespace {

// Key is deduced from the member pointer, so one scan serves lists keyed by Name and by Id. The
// match is exact, including case.
template <class T, class Key>
const T* FindBy(const std::vector<std::unique_ptr<T>>& list, std::string_view key, Key T::*field) {
  for (const auto& record : list) {
    if ((*record).*field == key) return record.get();
  }
  return nullptr;
}

}  // namespace

const LevelData* Content::FindLevel(std::string_view name) const {
  return FindBy(levels, name, &LevelData::Name);
}
const ChapterData* Content::FindChapter(std::string_view name) const {
  return FindBy(chapters, name, &ChapterData::Name);
}
const StoryData* Content::FindStory(std::string_view name) const {
  return FindBy(stories, name, &StoryData::Name);
}
const TutorialData* Content::FindTutorial(std::string_view name) const {
  return FindBy(tutorials, name, &TutorialData::Name);
}
const AITemplateData* Content::FindOpponent(std::string_view name) const {
  return FindBy(opponents, name, &AITemplateData::Name);
}
const TrapTemplate* Content::FindTrap(std::string_view name) const {
  return FindBy(traps, name, &TrapTemplate::Name);
}
const IntroCardData* Content::FindCard(std::string_view name) const {
  return FindBy(cards, name, &IntroCardData::Name);
}
const Skin* Content::FindSkin(std::string_view id) const {
  return FindBy(skins, id, &Skin::Id);
}

const Item* Content::FindCrown(std::string_view id) const {
  return FindBy(crowns, id, &Item::Id);
}
const SkinSet* Content::FindSkinSet(std::string_view id) const {
  return FindBy(skinSets, id, &SkinSet::Id);
}
// The key is an enum, not text, so FindBy does not fit and the scan is written out.
const PieceData* Content::FindPiece(PieceType type) const {
  for (const auto& p : pieces) {
    if (p->Type == type) return p.get();
  }
  return nullptr;
}

}  // namespace tavlo
