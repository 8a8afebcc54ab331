#pragma once
// The settings-store keys of the match's view and access options (integers, 0 or 1),
// and their defaults. The settings screen writes them; the match reads them when it
// starts.
namespace tavlo::view_settings {

// The timing x-ray of the selected piece.
inline constexpr const char* kTimingXray = "showTimingXray";
inline constexpr int kTimingXrayDefault = 1;
// Cooldown shown by shape as well as colour: the ring plus a fill that turns into a
// check mark when the piece is ready.
inline constexpr const char* kShapeCooldown = "cooldownByShape";
// The match's buttons mirrored for left hands.
inline constexpr const char* kLeftHanded = "leftHanded";
// Training matches at half speed.
inline constexpr const char* kSlowPractice = "slowPractice";
// Larger touch targets: the match's buttons grow, a tap or a drop just outside a lit cell
// still reaches it, and an intro card moves on from a tap anywhere.
inline constexpr const char* kLargeTargets = "largeTouchTargets";
// No pulses or bursts; the traces of the last orders hold still instead of fading, and
// the selected piece is not lifted.
inline constexpr const char* kReducedMotion = "reducedMotion";
// Vibration on the phone (own order accepted, own piece taken, king attacked).
inline constexpr const char* kHaptics = "haptics";
inline constexpr int kHapticsDefault = 1;
// Whether vibration also stops while the sound is muted.
inline constexpr const char* kHapticsOffWhenMuted = "hapticsOffWhenMuted";

// Every key above: what a command line may set.
inline constexpr const char* kAll[] = {kTimingXray,   kShapeCooldown,      kLeftHanded,
                                       kSlowPractice, kLargeTargets,       kReducedMotion,
                                       kHaptics,      kHapticsOffWhenMuted};

}  // namespace tavlo::view_settings
