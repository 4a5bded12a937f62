#pragma once
// Easing curves: progress 0..1 in, eased progress out (0 at 0 and 1 at 1, except where a curve
// overshoots or, for the flash curves, ends where its flash count leaves it).
//
// `amplitude` and `period` mean what they mean in the usual tween libraries:
// - Back: amplitude is the overshoot (1.70158 gives a 10% overshoot).
// - Elastic: amplitude of the wave (values below 1 count as 1) and its period (0 means 0.3).
// - Flash: amplitude is the number of flashes (an even count ends back at the start), period
//   the decay weight in -1..1 (0 none, 1 flashes shrink towards the end, -1 they grow).

#include "platform/scene/field_codec.h"

namespace wm {

// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};
// clang-format on

inline constexpr float kDefaultEaseAmplitude = 1.70158f;
inline constexpr float kDefaultEasePeriod = 0;

float evaluateEase(Ease ease, float t, float amplitude = kDefaultEaseAmplitude,
                   float period = kDefaultEasePeriod);

// clang-format off
WM_ENUM_NAMES(Ease, {
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
    {"Flash", Ease::Flash}, {"InFlash", Ease::InFlash}, {"OutFlash", Ease::OutFlash},
    {"InOutFlash", Ease::InOutFlash},
})
// clang-format on

// The name of the curve ("OutElastic").
const char* easeName(Ease ease);

} // namespace wm
