#pragma once
// The object templates of the game scene: what an editor would hold as prefabs. Each is
// a builder that makes a node tree and fills the fields the components leave to the
// editor.
#include "engine/core/scene.h"

namespace tavlo {

struct Content;

namespace templates {
inline constexpr const char* kPlayer = "Player";
inline constexpr const char* kBoardCell = "BoardCell";
inline constexpr const char* kWhiteSet = "WhiteSet";
inline constexpr const char* kBlackSet = "BlackSet";
inline constexpr const char* kIntroCard = "IntroCard";
inline constexpr const char* kCaptureRoundIcon = "RoundIconCapture";
inline constexpr const char* kDestructionRoundIcon = "RoundIconDestruction";
inline constexpr const char* kSurviveRoundIcon = "RoundIconSurvive";
inline constexpr const char* kInterceptFx = "InterceptFx";
}  // namespace templates

// Registers every template; trap templates come from the content's trap records.
void RegisterGameTemplates(Scene& scene, const Content* content);

}  // namespace tavlo
